// The StdCtrls unit's check boxes, radio buttons and scroll bar.
#include <algorithm>

#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

// True while either flag is set; the setters below then still store and show values but raise no
// events.
bool Loading(const TComponent* c) {
    return c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading);
}

}  // namespace

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

TWidgetHandle* TCheckBox::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

// Values set before the widget existed were only stored in the fields, since PushState does
// nothing without a handle; this delivers them.
void TCheckBox::HandleCreated() {
    TWinControl::HandleCreated();
    PushState();
}

void TCheckBox::PushState() {
    if (auto* native = NativeCalls<TCheckHandle>(this)) native->SetState(state_, allow_grayed_);
}

// The state is stored and shown before Click, so a handler sees the new value. Setting the same
// value again raises nothing.
void TCheckBox::SetState(TCheckBoxState value) {
    if (value == state_) return;
    state_ = value;
    PushState();
    if (!Loading(this)) Click();
}

// A box that is already grayed stays so when this is turned off; the next Toggle takes it to
// checked.
void TCheckBox::SetAllowGrayed(bool value) {
    if (value == allow_grayed_) return;
    allow_grayed_ = value;
    PushState();
}

// Goes through SetState, so a user's click raises the same event as a program's change.
void TCheckBox::Toggle() {
    switch (state_) {
        case cbUnchecked: SetState(allow_grayed_ ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
    // The native box may have stepped on its own; it shows what holds.
    PushState();
}

// Starts without a tab stop; SetChecked grants it to the button that gets checked.
TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 113, 17);
}

TWidgetHandle* TRadioButton::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TRadioButton::HandleCreated() {
    TWinControl::HandleCreated();
    PushState();
}

void TRadioButton::PushState() {
    if (auto* native = NativeCalls<TCheckHandle>(this)) native->SetState(checked_ ? cbChecked : cbUnchecked, false);
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_) {
        // A click on a checked button ends here, and the native button is set back to checked in
        // case it changed itself.
        PushState();
        return;
    }
    checked_ = value;
    SetTabStop(value);
    PushState();
    // Unchecking stops here, so it raises no click and the calls to siblings below go no deeper
    // than one level.
    if (!value) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (sibling && sibling != this) sibling->SetChecked(false);
        }
    }
    // Comes last so that the handler finds the group settled: when B is clicked while A is
    // checked, A is already unchecked and only B raises the event.
    if (!Loading(this)) Click();
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 121, TControlScrollBar::kThickness);
}

TWidgetHandle* TScrollBar::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TScrollBar::HandleCreated() {
    TWinControl::HandleCreated();
    PushRange();
}

void TScrollBar::PushRange() {
    auto* native = NativeCalls<TRangeHandle>(this);
    if (!native) return;
    TRangeState s;
    s.Min = min_;
    s.Max = max_;
    s.Position = position_;
    s.SmallChange = small_change_;
    s.LargeChange = large_change_;
    s.PageSize = page_size_;
    s.Vertical = kind_ == sbVertical;
    native->SetRange(s);
}

void TScrollBar::SetKind(TScrollBarKind value) {
    if (value == kind_) return;
    kind_ = value;
    // A bar 121 wide and 17 high would become 17 wide and 121 high. While loading, the bounds come
    // from the definition and are left alone.
    if (!Loading(this)) SetBounds(Left(), Top(), Height(), Width());
    PushRange();
}

void TScrollBar::SetParams(int position, int min, int max) {
    // Checked before any field is written, so a refused range leaves the bar as it was.
    if (max < min || max < page_size_) throw EInvalidOperation("Scrollbar property out of range");
    // The last position shows the last page whole.
    const int last = std::max(min, page_size_ > 0 ? max - page_size_ + 1 : max);
    // With 0 to 100 and a page of 10, the last position is 91, so 95 becomes 91. Taking at least
    // min for `last` keeps the clamp's bounds in order.
    position = std::clamp(position, min, last);
    const bool moved = position != position_;
    min_ = min;
    max_ = max;
    position_ = position;
    PushRange();
    // A narrower range can also move the position: at 80, SetMax(50) gives 50 and raises the
    // event.
    if (moved) Change();
}

void TScrollBar::SetPageSize(int value) {
    if (value == page_size_) return;
    if (value < 0 || value > max_ - min_ + 1) throw EInvalidOperation("Scrollbar property out of range");
    page_size_ = value;
    // Fits the position to the new page: at 100, a page of 10 moves it to 91.
    SetParams(position_, min_, max_);
}

void TScrollBar::SetSmallChange(int value) {
    small_change_ = value;
    PushRange();
}

void TScrollBar::SetLargeChange(int value) {
    large_change_ = value;
    PushRange();
}

void TScrollBar::Change() {
    if (!Loading(this)) OnChange(this);
}

}  // namespace vcl
