#include "vcl/StdCtrls.h"

#include "vcl/streaming/Publish.h"

namespace vcl {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

TWidgetHandle* TButton::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

TWidgetHandle* TEdit::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

void TEdit::TextChanged() {
    TWinControl::TextChanged();
    Change();
}

void TEdit::TextEditedByUser() {
    Change();
}

void TEdit::Change() {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
    OnChange(this);
}

TLabel::TLabel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 65, 17);
}

TWidgetHandle* TLabel::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

namespace detail {

bool RegisterStdCtrls() {
    using namespace streaming;
    auto button = RegisterClass<TButton>("TButton", "TWinControl");
    button.String("Caption", &TButton::Caption, &TButton::SetCaption, "")
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Integer("TabOrder", &TButton::TabOrder, &TButton::SetTabOrder)
        .Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    MouseEvents(button);
    KeyEvents(button);
    auto edit = RegisterClass<TEdit>("TEdit", "TWinControl");
    edit.Integer("TabOrder", &TEdit::TabOrder, &TEdit::SetTabOrder)
        .Boolean("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true)
        .String("Text", &TEdit::Text, &TEdit::SetText, "")
        .Event("OnChange", &TEdit::OnChange);
    MouseEvents(edit);
    KeyEvents(edit);
    auto label = RegisterClass<TLabel>("TLabel", "TWinControl");
    label.Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
        .String("Caption", &TLabel::Caption, &TLabel::SetCaption, "");
    MouseEvents(label);
    return true;
}

}  // namespace detail

}  // namespace vcl
