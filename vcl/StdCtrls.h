#pragma once
// The platform's StdCtrls unit: push buttons, edit fields and labels, each
// a native widget of the window system (vcl/qt/QtStdCtrls.cpp).
//
// A control of this unit is its class here, its published properties in
// RegisterStdCtrls (StdCtrls.cpp), the factory of its native widget
// declared after the class and defined by the widget set (see
// vcl/WidgetSet.h and docs/controls.md).
#include <string>

#include "vcl/Controls.h"

namespace vcl {

// Activated by the mouse, Space and Enter; raises OnClick. A Default
// button also answers Enter, a Cancel button Esc, pressed anywhere in its
// window where the focused control does not use the key.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    bool Default() const { return default_; }
    void SetDefault(bool value) { default_ = value; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    bool AnswersDialogKey(bool cancel) const override { return cancel ? cancel_ : default_; }

private:
    bool default_ = false;
    bool cancel_ = false;
};

TWidgetHandle* CreateNativeWidget(TButton* control, TWidgetHandle* parent);

// A one-line edit with the window system's full editing (selection,
// clipboard, undo); Text follows what the user types. OnChange runs after
// every change of Text, by the user or the program, except while a
// definition is read.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    TNotifyEvent OnChange;

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void TextChanged() override;
    void TextEditedByUser() override;
    virtual void Change();
};

TWidgetHandle* CreateNativeWidget(TEdit* control, TWidgetHandle* parent);

// Static text, shown as it is (no markup).
class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* owner);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool value) { auto_size_ = value; }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    bool TakesTabOrder() const override { return false; }

private:
    bool auto_size_ = true;
};

TWidgetHandle* CreateNativeWidget(TLabel* control, TWidgetHandle* parent);

namespace detail {
bool RegisterStdCtrls();
inline const bool std_ctrls_registered = RegisterStdCtrls();
}  // namespace detail

}  // namespace vcl
