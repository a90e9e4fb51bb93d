#pragma once
// The platform's ComCtrls unit: the track bar, a native slider of the
// window system (vcl/qt/QtChoices.cpp); its published properties are
// registered in ComCtrls.cpp.
#include "vcl/StdCtrls.h"

namespace vcl {

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

// A slider from Min to Max with a tick every Frequency steps; the arrow
// keys move it LineSize, Page Up and Down PageSize. Max below Min raises
// EInvalidOperation. Every change of Position, by the user or the
// program, raises OnChange.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* owner);
    TTrackBarOrientation Orientation() const { return orientation_; }
    // Turns the bar, swapping Width and Height (not while it is read).
    void SetOrientation(TTrackBarOrientation value);
    int Min() const { return min_; }
    void SetMin(int value) { SetParams(position_, value, max_); }
    int Max() const { return max_; }
    void SetMax(int value) { SetParams(position_, min_, value); }
    int Position() const { return position_; }
    void SetPosition(int value) { SetParams(value, min_, max_); }
    void SetParams(int position, int min, int max);
    int Frequency() const { return frequency_; }
    void SetFrequency(int value);
    int LineSize() const { return line_size_; }
    void SetLineSize(int value);
    int PageSize() const { return page_size_; }
    void SetPageSize(int value);
    TTickMark TickMarks() const { return tick_marks_; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return tick_style_; }
    void SetTickStyle(TTickStyle value);

    TNotifyEvent OnChange;

    // From the widget set: the user moved the slider.
    void UserMoved(int position) { SetPosition(position); }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;
    virtual void Change();

private:
    void PushRange();
    TTrackBarOrientation orientation_ = trHorizontal;
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int frequency_ = 1;
    int line_size_ = 1;
    int page_size_ = 2;
    TTickMark tick_marks_ = tmBottomRight;
    TTickStyle tick_style_ = tsAuto;
};

TWidgetHandle* CreateNativeWidget(TTrackBar* control, TWidgetHandle* parent);

namespace detail {
bool RegisterComCtrls();
inline const bool com_ctrls_registered = RegisterComCtrls();
}  // namespace detail

}  // namespace vcl
