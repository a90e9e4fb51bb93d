#pragma once
// The platform's StdCtrls unit: push buttons, edit fields and labels, each
// a native widget of the window system.
#include <string>

#include "vcl/Controls.h"

namespace vcl {

// Activated by the mouse, Space and Enter; raises OnClick.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    bool Default() const { return default_; }
    void SetDefault(bool value) { default_ = value; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

private:
    bool default_ = false;
    bool cancel_ = false;
};

// A one-line edit with the window system's full editing (selection,
// clipboard, undo); Text follows what the user types.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    TNotifyEvent OnChange;
};

// Static text.
class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* owner);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool value) { auto_size_ = value; }

private:
    bool auto_size_ = true;
};

}  // namespace vcl
