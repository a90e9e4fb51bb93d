#pragma once
// The native side of windowed controls: the base every native widget's
// handle derives from, and the window that shows the surface of a control
// the framework draws (with scroll bars laid out by us). The window
// system's own widgets live in a file per unit (QtStdCtrls.cpp).
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>

#include "vcl/WidgetSet.h"
#include "vcl/qt/Presenter.h"

class QScrollBar;
class QTimer;

namespace vcl::qt {

class InputFilter;
class ExposeFilter;

class QtHandle : public TWidgetHandle {
public:
    QtHandle(TWinControl* control, QWidget* widget);
    ~QtHandle() override;
    // A handle owns its native widget: one handle, one widget.
    QtHandle(const QtHandle&) = delete;
    QtHandle& operator=(const QtHandle&) = delete;

    QWidget* Widget() const { return widget_; }

    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& text) override;
    void SetFont(const TFont& font) override;
    void SetTabStop(bool tab_stop) override;
    void SetScrollBars(const TScrollBarState& horz, const TScrollBarState& vert) override;
    void SetFocus() override;
    bool Focused() const override;
    void BringToFront() override;
    void Invalidate() override;
    void Update() override;
    void Minimize() override;
    void SurfaceChanged(const raster::Rect& touched) override;

protected:
    virtual Qt::FocusPolicy TabStopPolicy(bool tab_stop) const;
    // Reports the mouse events of a native widget to the control, leaving
    // them to the widget too; its keys and wheel turns go to the control
    // first, which may keep them from the widget.
    void WatchInput(QWidget* widget);

    TWinControl* control_;
    QPointer<QWidget> widget_;
    // Routes a native widget's mouse events; told when the control goes.
    InputFilter* input_filter_ = nullptr;
};

class SurfaceWidget;

// Presents the surface: a paint (WM_PAINT) runs once per batch from a
// posted request; drawn pixels go on screen straight from the drawing call
// when nothing was presented for a frame, else from a zero-delay timer or
// from the first drawing call a frame later, so a handler that keeps the
// event loop busy still shows its work; on X11 a presenting thread also
// puts them on screen a frame later when the handler stops drawing but
// goes on running (see Presenter.h).
class WindowHandle : public QtHandle {
public:
    WindowHandle(TWinControl* control, QWidget* parent);
    ~WindowHandle() override;
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;

    void SetVisible(bool visible) override;
    void SetText(const std::string& text) override;
    void SetScrollBars(const TScrollBarState& horz, const TScrollBarState& vert) override;
    void Invalidate() override;
    void Update() override;
    void SurfaceChanged(const raster::Rect& touched) override;

    // The posted paint request arrived.
    void RunPaint();
    // The shown window came into view for the first time: paints still due
    // run, what is painted shows.
    void CameIntoView();
    // Gives the presenting thread this window's pixels to show a frame
    // from now, placed as the window stands now; or takes them back where
    // it cannot show them.
    void ScheduleBackgroundPresent();
    // After any change of geometry or visibility (from the one hook that
    // watches them), each window the presenting thread holds is placed
    // anew.
    static void PlaceJobsAnew();
    void LayoutScrollBars();
    // A top-level window's client area starts `top` pixels down, below
    // its menu bar; the surface, the scroll bars and the child controls
    // move with it. Widgets marked with the property kNotClient stay.
    void SetClientTop(int top);
    int ClientTop() const { return client_top_; }
    static constexpr const char* kNotClient = "vclNotClient";
    // The property of the window widget holding ClientTop, which places
    // its child controls.
    static constexpr const char* kClientTop = "vclClientTop";

protected:
    Qt::FocusPolicy TabStopPolicy(bool tab_stop) const override;

private:
    // A clock read on every drawing call must be cheap; a few
    // milliseconds of resolution are plenty against a frame.
    struct Clock {
        using duration = std::chrono::nanoseconds;
        using time_point = std::chrono::time_point<Clock>;
        static time_point now();
    };
    static constexpr std::chrono::milliseconds kFrame{10};

    void PresentNow();
    // Where the presenting thread finds this window's pixels and puts
    // them; false where it cannot show them.
    bool Placement(PresentJob& job);
    void PaintNow();
    QScrollBar* EnsureBar(bool horizontal);

    SurfaceWidget* surface_widget_;
    QTimer* present_timer_;
    int client_top_ = 0;
    ExposeFilter* expose_filter_ = nullptr;
    QScrollBar* horz_bar_ = nullptr;
    QScrollBar* vert_bar_ = nullptr;
    TScrollBarState horz_;
    TScrollBarState vert_;
    bool syncing_bars_ = false;
    // A paint is due; a request for it is in the event queue.
    bool paint_pending_ = false;
    bool paint_posted_ = false;
    bool painting_ = false;
    raster::Rect dirty_;
    Clock::time_point dirty_since_;
    Clock::time_point last_reading_;
    Clock::time_point last_present_;
    static constexpr unsigned kMaxStride = 16;
    // Drawing calls that changed the surface, for the presenting thread.
    std::uint64_t changes_ = 0;
    unsigned stride_ = 1;
    unsigned unread_ = 0;
};

// The native widget of a parent handle; nullptr for none.
QWidget* ParentWidget(TWidgetHandle* parent);
// Qt's rectangle, its coordinates kept within Qt's widget limits.
QRect ToQRect(const TRect& bounds);

}  // namespace vcl::qt
