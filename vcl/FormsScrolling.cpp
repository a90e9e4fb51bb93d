// A scrolling windowed control: its two scroll bars, the client area they
// leave, and scrolling its children with them.
#include "vcl/Forms.h"

#include <algorithm>

#include "vcl/Saturated.h"
#include "vcl/WidgetSet.h"

namespace vcl {

using detail::Saturated;

// Works out which scroll bars show, how much client area they leave, and moves the children when a
// position changes. ComputeLayout derives all this from the size, the ranges and the held flags
// and stores nothing. Changes to a range, a bar's visibility or the size go through
// UpdateScrollBars, which corrects the positions, while SetPosition handles a single bar. Both
// store the new position before PushScrollBars hands it to the native bars, and then ScrollBy
// shifts the children by the difference.
TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : control_(control), kind_(kind) {}

bool TControlScrollBar::IsScrollBarVisible() const {
    const auto layout = control_->ComputeLayout();
    return kind_ == sbHorizontal ? layout.horz : layout.vert;
}

void TControlScrollBar::SetPosition(int value) {
    if (value == position_) return;
    // A definition may store Position before Range; it is kept as read
    // and brought into bounds once the control is loaded.
    if (control_->ComponentState().Contains(csLoading)) {
        position_ = value;
        return;
    }
    // With a Range of 500 and 300 pixels of client width, the limit is 200. Moving from 50 to 250
    // therefore stops at 200, and delta is 50 - 200 = -150: the children go left as the view goes
    // right.
    const int clamped = std::clamp(value, 0, control_->ComputeLayout().MaxPosition(*this));
    const int delta = position_ - clamped;
    position_ = clamped;
    control_->PushScrollBars();
    if (delta != 0) kind_ == sbHorizontal ? control_->ScrollBy(delta, 0) : control_->ScrollBy(0, delta);
}

void TControlScrollBar::SetRange(int value) {
    // Stands before the comparison, so that setting the same range again also switches AutoScroll
    // off.
    control_->auto_scroll_ = false;
    const int range = std::max(0, value);
    if (range == range_) return;
    range_ = range;
    control_->UpdateScrollBars(false);
}

void TControlScrollBar::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    control_->UpdateScrollBars(false);
}

void TControlScrollBar::Assign(TPersistent* source) {
    auto* bar = dynamic_cast<TControlScrollBar*>(source);
    if (!bar) return TPersistent::Assign(source);
    if (bar == this) return;
    increment_ = bar->increment_;
    visible_ = bar->visible_;
    // Written to the field, since SetRange would switch AutoScroll off. It has to precede
    // SetPosition, which limits the position by the range.
    range_ = bar->range_;
    control_->UpdateScrollBars(false);
    SetPosition(bar->position_);
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      horz_(new TControlScrollBar(this, sbHorizontal)),
      vert_(new TControlScrollBar(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

TScrollingWinControl::Layout TScrollingWinControl::ComputeLayout() const {
    const TPoint frame = FrameSize();
    const int width = Saturated(std::max(0LL, static_cast<long long>(Width()) - frame.X));
    const int height = Saturated(std::max(0LL, static_cast<long long>(Height()) - frame.Y));
    constexpr int t = TControlScrollBar::kThickness;
    // A bar that shows narrows the other extent, which may bring up the
    // other bar; bars only ever come, so three rounds settle it.
    Layout l;
    // For example, 300 by 200 pixels with ranges 290 and 250: round one shows only the vertical
    // bar, as 250 > 200. Round two has 300 - 16 = 284 pixels of width left, and 290 > 284 brings
    // the horizontal bar too. The client area ends at 284 by 184.
    for (int round = 0; round < 3; ++round) {
        l.horz = horz_->visible_ && (held_horz_ || horz_->range_ > width - (l.vert ? t : 0));
        l.vert = vert_->visible_ && (held_vert_ || vert_->range_ > height - (l.horz ? t : 0));
    }
    l.client_width = std::max(0, width - (l.vert ? t : 0));
    l.client_height = std::max(0, height - (l.horz ? t : 0));
    return l;
}

int TScrollingWinControl::Layout::MaxPosition(const TControlScrollBar& bar) const {
    // Without its bar the view cannot be scrolled that way.
    if (bar.kind_ == sbHorizontal) return horz ? bar.range_ - client_width : 0;
    return vert ? bar.range_ - client_height : 0;
}

int TScrollingWinControl::ClientWidth() const {
    return ComputeLayout().client_width;
}

int TScrollingWinControl::ClientHeight() const {
    return ComputeLayout().client_height;
}

// Remembers the bars that show now. ComputeLayout keeps a held bar even when its range would fit,
// so the answer to a size change cannot take the bar away and change the client size once more.
// Visible False still hides it.
void TScrollingWinControl::HoldClientLayout() {
    const auto layout = ComputeLayout();
    held_horz_ = layout.horz;
    held_vert_ = layout.vert;
}

void TScrollingWinControl::UpdateScrollBars(bool size_changed) {
    // A change from outside the answer to a size change lays the bars out
    // afresh.
    if (!FollowingClientSize()) held_horz_ = held_vert_ = false;
    const bool loading = ComponentState().Contains(csLoading);
    const auto layout = ComputeLayout();
    int dx = 0, dy = 0;
    // While loading, positions stay as read, since the ranges and the size may not be final;
    // Loaded calls this again.
    if (!loading) {
        // Growth can lower the limit: at position 200 of a Range of 500, widening the client area
        // from 300 to 400 leaves a limit of 100. Then dx is 100 and the children move right by
        // that much.
        const int x = std::clamp(horz_->position_, 0, layout.MaxPosition(*horz_));
        const int y = std::clamp(vert_->position_, 0, layout.MaxPosition(*vert_));
        dx = horz_->position_ - x;
        dy = vert_->position_ - y;
        horz_->position_ = x;
        vert_->position_ = y;
    }
    PushScrollBars();
    if (dx != 0 || dy != 0) ScrollBy(dx, dy);
    if (size_changed || !ClientSizeFollowed()) ClientSizeChanged();
}

// The scroll offset lives in each child's Left and Top, so every position change must be passed on
// exactly once or the children stay displaced. Aligned children are left where their alignment
// puts them.
void TScrollingWinControl::ScrollBy(int dx, int dy) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == alNone)
            c->SetBounds(Saturated(static_cast<long long>(c->Left()) + dx),
                         Saturated(static_cast<long long>(c->Top()) + dy), c->Width(), c->Height());
    }
    Invalidate();
}

void TScrollingWinControl::PushScrollBars() {
    // Nothing is lost by returning: HandleCreated pushes the current state once the window exists.
    if (!HandleAllocated()) return;
    const auto layout = ComputeLayout();
    const TScrollBarState horz{layout.horz, horz_->range_, layout.client_width, horz_->position_, horz_->increment_};
    const TScrollBarState vert{layout.vert, vert_->range_, layout.client_height, vert_->position_, vert_->increment_};
    Handle()->SetScrollBars(horz, vert);
}

void TScrollingWinControl::Loaded() {
    TWinControl::Loaded();
    UpdateScrollBars(false);
}

bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int wheel_delta, TPoint mouse_pos) {
    if (TWinControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
    TControlScrollBar* bar = shift.Contains(ssShift) ? horz_.get() : vert_.get();
    if (!bar->IsScrollBarVisible()) return false;
    // A full notch is WHEEL_DELTA, 120, so with an Increment of 8 it gives 120 * 3 * 8 / 120 = 24
    // pixels. Turning the wheel forward is positive and lowers the position. Multiplying first
    // keeps part notches: 60 gives 12.
    const long long step = static_cast<long long>(wheel_delta) * 3 * bar->Increment() / WHEEL_DELTA;
    bar->SetPosition(Saturated(bar->Position() - step));
    // True even at the end of the range, so the parent does not start scrolling when this view can
    // go no further.
    return true;
}

void TScrollingWinControl::HandleCreated() {
    TWinControl::HandleCreated();
    PushScrollBars();
}

void TScrollingWinControl::SizeChanged() {
    UpdateScrollBars(true);
}

void TScrollingWinControl::UserScrolled(bool horizontal, int position) {
    (horizontal ? horz_ : vert_)->SetPosition(position);
    // The native bar may stand elsewhere than the position allows.
    PushScrollBars();
}

}  // namespace vcl
