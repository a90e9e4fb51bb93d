#pragma once
// The platform's ExtCtrls unit: the panel.
#include "vcl/Controls.h"

namespace vcl {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// A container drawn by the framework: its colour, a one-pixel bevel
// outside and optionally inside, and Caption centred.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    TPanelBevel BevelOuter() const { return bevel_outer_; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return bevel_inner_; }
    void SetBevelInner(TPanelBevel value);

    void WMPaint(TWMPaint& message) override;

private:
    TPanelBevel bevel_outer_ = bvRaised;
    TPanelBevel bevel_inner_ = bvNone;
};

namespace detail {
// Including a unit's header registers its classes for form definitions
// (vcl/streaming/Publish.h).
bool RegisterExtCtrls();
inline const bool ext_ctrls_registered = RegisterExtCtrls();
}  // namespace detail

}  // namespace vcl
