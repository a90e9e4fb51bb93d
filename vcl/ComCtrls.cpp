/*
 * Keeps the track bar's settings in the control and copies them to the native slider as one
 * TRangeState. Setters store a value and call PushRange, which does nothing until a native widget
 * exists; HandleCreated then delivers whatever was set earlier. Position, Min and Max share
 * SetParams, which also takes the user's moves and reports a new position through Change.
 */
#include "vcl/ComCtrls.h"

#include <algorithm>

#include "vcl/streaming/Publish.h"

namespace vcl {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 150, 45);
}

TWidgetHandle* TTrackBar::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TTrackBar::HandleCreated() {
    TWinControl::HandleCreated();
    PushRange();
}

void TTrackBar::PushRange() {
    auto* native = NativeCalls<TRangeHandle>(this);
    if (!native) return;
    TRangeState s;
    s.Min = min_;
    s.Max = max_;
    s.Position = position_;
    s.SmallChange = line_size_;
    s.LargeChange = page_size_;
    s.Vertical = orientation_ == trVertical;
    s.Frequency = tick_style_ == tsNone ? 0 : frequency_;
    // TickSides works as two bits: 1 for bottom or right, 2 for top or left, so tmBoth gives 3.
    // With tsNone both tick values go out as 0, while frequency_ keeps its value for a later
    // style.
    s.TickSides = tick_style_ == tsNone ? 0 : tick_marks_ == tmBottomRight ? 1 : tick_marks_ == tmTopLeft ? 2 : 3;
    native->SetRange(s);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
    if (value == orientation_) return;
    orientation_ = value;
    // A definition being read supplies its own Width and Height, so swapping them here would undo
    // it. Otherwise a 150 by 45 bar becomes 45 by 150.
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading))
        SetBounds(Left(), Top(), Height(), Width());
    PushRange();
}

void TTrackBar::SetParams(int position, int min, int max) {
    // Thrown before anything is stored, so the old range survives; std::clamp also needs min <=
    // max.
    if (max < min) throw EInvalidOperation("TTrackBar property out of range");
    position = std::clamp(position, min, max);
    // Narrowing the range can move the slider: at position 8, SetMax(5) gives 5 and raises
    // OnChange.
    const bool moved = position != position_;
    min_ = min;
    max_ = max;
    position_ = position;
    PushRange();
    if (moved) Change();
}

void TTrackBar::SetFrequency(int value) {
    frequency_ = value;
    PushRange();
}

void TTrackBar::SetLineSize(int value) {
    line_size_ = value;
    PushRange();
}

void TTrackBar::SetPageSize(int value) {
    page_size_ = value;
    PushRange();
}

void TTrackBar::SetTickMarks(TTickMark value) {
    tick_marks_ = value;
    PushRange();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    tick_style_ = value;
    PushRange();
}

void TTrackBar::Change() {
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) OnChange(this);
}

namespace detail {

bool RegisterComCtrls() {
    using namespace streaming;
    static constexpr std::string_view kOrientationIdents[] = {"trHorizontal", "trVertical"};
    static constexpr std::string_view kTickMarkIdents[] = {"tmBottomRight", "tmTopLeft", "tmBoth"};
    static constexpr std::string_view kTickStyleIdents[] = {"tsNone", "tsAuto", "tsManual"};
    auto track = RegisterClass<TTrackBar>("TTrackBar", "TWinControl");
    // The defaults repeat the initial values in the class and its constructor; change them
    // together.
    track.Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1)
        .Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1)
        .Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10)
        .Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0)
        .Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, kOrientationIdents, trHorizontal)
        .Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2)
        .Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0)
        .Integer("TabOrder", &TTrackBar::TabOrder, &TTrackBar::SetTabOrder)
        .Boolean("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop, true)
        .Enum("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, kTickMarkIdents, tmBottomRight)
        .Enum("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, kTickStyleIdents, tsAuto)
        .Event("OnChange", &TTrackBar::OnChange);
    MouseEvents(track);
    return true;
}

}  // namespace detail

}  // namespace vcl
