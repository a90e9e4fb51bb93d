#include "vcl/StdCtrls.h"

namespace vcl {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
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

}  // namespace vcl
