#pragma once
// The platform's StdCtrls unit: push buttons, edit fields and labels, each
// a native widget of the window system.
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
    TWidgetKind WidgetKind() const override { return TWidgetKind::Button; }
    bool AnswersDialogKey(bool cancel) const override { return cancel ? cancel_ : default_; }

private:
    bool default_ = false;
    bool cancel_ = false;
};

// A one-line edit with the window system's full editing (selection,
// clipboard, undo); Text follows what the user types. OnChange runs after
// every change of Text, by the user or the program, except while a
// definition is read.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    TNotifyEvent OnChange;

protected:
    TWidgetKind WidgetKind() const override { return TWidgetKind::Edit; }
    void TextChanged() override;
    void TextEditedByUser() override;
    virtual void Change();
};

// Static text, shown as it is (no markup).
class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* owner);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool value) { auto_size_ = value; }

protected:
    TWidgetKind WidgetKind() const override { return TWidgetKind::Label; }
    bool TakesTabOrder() const override { return false; }

private:
    bool auto_size_ = true;
};

}  // namespace vcl
