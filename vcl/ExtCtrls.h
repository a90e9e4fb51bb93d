#pragma once
// The platform's ExtCtrls unit: the panel.
#include "vcl/Controls.h"

namespace vcl {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    TPanelBevel BevelOuter() const { return bevel_outer_; }
    void SetBevelOuter(TPanelBevel value) { bevel_outer_ = value; }
    TPanelBevel BevelInner() const { return bevel_inner_; }
    void SetBevelInner(TPanelBevel value) { bevel_inner_ = value; }

private:
    TPanelBevel bevel_outer_ = bvRaised;
    TPanelBevel bevel_inner_ = bvNone;
};

}  // namespace vcl
