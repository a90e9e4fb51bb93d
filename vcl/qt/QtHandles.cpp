#include "vcl/qt/QtHandles.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#if TURTLE_X11
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <ctime>

#include "vcl/SurfaceGate.h"
#include "vcl/qt/Presenter.h"
#include "vcl/qt/QtKeys.h"
#include "vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState shift;
    const Qt::KeyboardModifiers keys = e->modifiers();
    if (keys & Qt::ShiftModifier) shift << ssShift;
    if (keys & Qt::AltModifier) shift << ssAlt;
    if (keys & Qt::ControlModifier) shift << ssCtrl;
    const Qt::MouseButtons buttons = e->buttons();
    if (buttons & Qt::LeftButton) shift << ssLeft;
    if (buttons & Qt::RightButton) shift << ssRight;
    if (buttons & Qt::MiddleButton) shift << ssMiddle;
    return shift;
}

bool ButtonOf(Qt::MouseButton button, TMouseButton& out) {
    switch (button) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

// Turns the mouse events of one widget into the control's notifications.
// A click (press and release of the left button inside) is reported only
// where the widget has no click of its own.
class MouseRouter {
public:
    explicit MouseRouter(bool reports_click) : reports_click_(reports_click) {}
    TWinControl* control = nullptr;
    // Where the client area starts in the widget.
    int top = 0;

    void Route(QEvent* event) {
        if (!control) return;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint() - QPoint(0, top);
        TMouseButton button;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (!ButtonOf(e->button(), button)) return;
            // The release after a double click is no click of its own.
            if (button == mbLeft) left_down_ = event->type() == QEvent::MouseButtonPress;
            TShiftState shift = ShiftOf(e);
            if (event->type() == QEvent::MouseButtonDblClick) shift << ssDouble;
            TWidgetEvents::MouseDown(control, button, shift, p.x(), p.y());
            break;
        }
        case QEvent::MouseMove:
            TWidgetEvents::MouseMove(control, ShiftOf(e), p.x(), p.y());
            break;
        case QEvent::MouseButtonRelease: {
            if (!ButtonOf(e->button(), button)) return;
            const bool click = reports_click_ && button == mbLeft && left_down_ &&
                               p.x() >= 0 && p.y() >= 0 && p.x() < control->ClientWidth() &&
                               p.y() < control->ClientHeight();
            if (button == mbLeft) left_down_ = false;
            TWidgetEvents::MouseUp(control, button, ShiftOf(e), p.x(), p.y(), click);
            break;
        }
        default:
            break;
        }
    }

    static bool IsMouse(QEvent::Type t) {
        return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove ||
               t == QEvent::MouseButtonRelease;
    }

private:
    bool reports_click_;
    bool left_down_ = false;
};

}  // namespace

// Watches a native widget's mouse events without taking them from it, and
// gives its keys and wheel turns to the control first, which may keep
// them from the widget.
class InputFilter : public QObject {
public:
    explicit InputFilter(QWidget* widget) : QObject(widget), widget_(widget), router_(false) {
        widget->installEventFilter(this);
    }
    MouseRouter& Router() { return router_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        TWinControl* control = router_.control;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return control && RouteKey(control, static_cast<QKeyEvent*>(event), widget_);
        case QEvent::InputMethod:
            return control && RouteComposed(control, static_cast<QInputMethodEvent*>(event), widget_);
        case QEvent::Wheel:
            return control && RouteWheel(control, static_cast<QWheelEvent*>(event));
        default:
            if (MouseRouter::IsMouse(event->type())) router_.Route(event);
            return false;
        }
    }

private:
    QWidget* widget_;
    MouseRouter router_;
};

// The one place that learns of every change of geometry or visibility,
// however it came about (a setter, a layout, a label fitting its text, the
// user): any widget that moves, changes its size, shows or hides may move
// a window the presenting thread holds, or cover or uncover part of it.
class GeometryHook : public QObject {
public:
    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        qApp->installEventFilter(new GeometryHook(qApp));
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched->isWidgetType()) WindowHandle::PlaceJobsAnew();
            break;
        default:
            break;
        }
        return false;
    }
};

// The window of a control drawn by the framework.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(WindowHandle* handle, TWinControl* control, QWidget* parent)
        : QWidget(parent), handle_(handle), control_(control), router_(true) {
        router_.control = control;
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

    void Detach() {
        handle_ = nullptr;
        control_ = nullptr;
        router_.control = nullptr;
    }

    void SetClientTop(int top) { router_.top = top; }
    TWinControl* Control() const { return control_; }

    void CameIntoView() {
        if (handle_) handle_->CameIntoView();
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == kPaintRequest) {
            if (handle_) handle_->RunPaint();
            return true;
        }
        if (e->type() == QEvent::WindowActivate && control_ && isWindow()) TWidgetEvents::Activated(control_);
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        QRegion rest = e->region();
        if (control_) {
            const raster::Surface& s = TWidgetEvents::Surface(control_);
            const int top = handle_ ? handle_->ClientTop() : 0;
            const QRect area(0, top, s.width(), s.height());
            const QRect r = e->rect() & area;
            if (!r.isEmpty()) painter.drawImage(r.topLeft(), Converted(s, r.translated(0, -top)));
            rest -= area;
        }
        // The corner between two scroll bars, and anything the surface
        // does not cover yet.
        for (const QRect& r : rest) painter.fillRect(r, ToQColor(clBtnFace));
    }

    void mousePressEvent(QMouseEvent* e) override { router_.Route(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { router_.Route(e); }
    void mouseMoveEvent(QMouseEvent* e) override { router_.Route(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { router_.Route(e); }

    // The keys this window gets as the focused one, not those of a child
    // passed on to it unused.
    bool OwnsKey() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus == this || (!focus && isWindow());
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        if (control_ && OwnsKey() && RouteKey(control_, e, this)) return;
        QWidget::keyReleaseEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override {
        // Unused, it goes on to the parent window.
        e->setAccepted(control_ && RouteWheel(control_, e));
    }

    void keyPressEvent(QKeyEvent* e) override {
        const QPointer<SurfaceWidget> alive(this);
        if (control_ && OwnsKey() && RouteKey(control_, e, this)) return;
        if (!alive) return;
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool escape = e->key() == Qt::Key_Escape;
        if (control_ && isWindow() && (enter || escape) &&
            (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            TWidgetEvents::DialogKey(control_, escape);
            return;
        }
        QWidget::keyPressEvent(e);
    }

    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (control_ && isWindow()) TWidgetEvents::Resized(control_, width(), height());
        if (handle_) handle_->LayoutScrollBars();
    }

    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (control_ && isWindow()) TWidgetEvents::Moved(control_, pos().x(), pos().y());
    }

    void closeEvent(QCloseEvent* e) override {
        if (!control_ || TWidgetEvents::CloseRequested(control_))
            e->accept();
        else
            e->ignore();
    }

private:
    // The pixels of `r` in the window system's own 0xAARRGGBB order, so
    // that putting them on screen is a plain copy.
    const QImage& Converted(const raster::Surface& s, const QRect& r) {
        if (converted_.width() < r.width() || converted_.height() < r.height())
            converted_ = QImage(std::max(r.width(), converted_.width()), std::max(r.height(), converted_.height()),
                                QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            const raster::Color* from = s.scanline(r.top() + y) + r.left();
            auto* to = reinterpret_cast<std::uint32_t*>(converted_.scanLine(y));
            for (int x = 0; x < r.width(); ++x) {
                const raster::Color c = from[x];
                to[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
            }
        }
        view_ = QImage(converted_.constBits(), r.width(), r.height(), converted_.bytesPerLine(), QImage::Format_RGB32);
        return view_;
    }

    WindowHandle* handle_;
    TWinControl* control_;
    MouseRouter router_;
    QImage converted_;
    QImage view_;
};

// Another client may destroy a top-level window (a window manager's
// "destroy", xkill, a test tool): the window system then tells only the
// window's owner, and the form learns it here, as if it had closed.
// Other window systems close a window through its owner, as a close event.
class WindowGoneFilter : public QAbstractNativeEventFilter {
public:
#if TURTLE_X11
    static void Install() {
        static bool installed = false;
        if (installed || QGuiApplication::platformName() != QLatin1String("xcb")) return;
        installed = true;
        static WindowGoneFilter filter;
        QCoreApplication::instance()->installNativeEventFilter(&filter);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
        const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
        // Qt destroys windows of its own too, but only once the widget has
        // let go of them, so a window still held by a widget went from outside.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* surface = dynamic_cast<SurfaceWidget*>(widget);
            if (!surface || !surface->Control() || widget->internalWinId() != gone) continue;
            // Told once the filter has returned, as the form may let go of
            // the widget; by then the form may be gone as well.
            QTimer::singleShot(0, QCoreApplication::instance(), [alive = QPointer<SurfaceWidget>(surface)] {
                if (alive && alive->Control()) TWidgetEvents::WindowDestroyed(alive->Control());
            });
            break;
        }
        return false;
    }
#else
    static void Install() {}
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override { return false; }
#endif
};

// Watches a top-level window for parts of it coming back into view. The
// first time a shown window comes into view, what was painted while it
// was out of view shows as it is; only the paints still due run.
class ExposeFilter : public QObject {
public:
    ExposeFilter(QWidget* window, TWinControl* control) : QObject(window), control(control), window_(window) {}
    TWinControl* control;
    bool first_view = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's exposed state is already the new one here.
        if (!control || event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        if (!first_view) {
            TWidgetEvents::Uncovered(control);
            return false;
        }
        first_view = false;
        // SurfaceWidget has no meta-object of its own to find it by.
        QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        widgets.push_back(window_);
        for (QWidget* w : widgets)
            if (auto* surface = dynamic_cast<SurfaceWidget*>(w)) surface->CameIntoView();
        return false;
    }

private:
    QWidget* window_;
};

QtHandle::QtHandle(TWinControl* control, QWidget* widget) : control_(control), widget_(widget) {}

QtHandle::~QtHandle() {
    if (!widget_) return;
    widget_->disconnect();
    if (input_filter_) input_filter_->Router().control = nullptr;
    delete widget_.data();
}

QWidget* ParentWidget(TWidgetHandle* parent) {
    return parent ? static_cast<QtHandle*>(parent)->Widget() : nullptr;
}

void QtHandle::WatchInput(QWidget* widget) {
    input_filter_ = new InputFilter(widget);
    input_filter_->Router().control = control_;
}

QRect ToQRect(const TRect& b) {
    // Qt's own rectangle arithmetic holds only within its widget limits.
    const auto coordinate = [](int v) { return std::clamp(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    const auto extent = [](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, QWIDGETSIZE_MAX)); };
    return QRect(coordinate(b.Left), coordinate(b.Top), extent(static_cast<long long>(b.Right) - b.Left),
                 extent(static_cast<long long>(b.Bottom) - b.Top));
}

void WindowHandle::PlaceJobsAnew() {
    for (WindowHandle* w : PresentWindows()) {
        PresentJob job;
        if (w->Placement(job))
            PlacePresent(w, std::move(job));
        else
            ForgetPresent(w);
    }
}

void QtHandle::SetBounds(const TRect& b) {
    const QRect r = ToQRect(b);
    if (widget_->isWindow()) {
        widget_->move(r.topLeft());
        widget_->resize(r.size());
    } else {
        const QWidget* parent = widget_->parentWidget();
        widget_->setGeometry(parent ? r.translated(0, parent->property(WindowHandle::kClientTop).toInt()) : r);
    }
}

void QtHandle::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void WindowHandle::SetVisible(bool visible) {
    if (visible && !widget_->isVisible() && expose_filter_) expose_filter_->first_view = true;
    QtHandle::SetVisible(visible);
    // The presenting thread and its connection start with the first window
    // shown, before its first paint, so that no drawing call waits for them.
    if (visible && widget_->isWindow()) PresenterAvailable();
    // The native window exists once a top-level widget has been shown.
    if (visible && widget_->isWindow() && !expose_filter_ && widget_->windowHandle()) {
        expose_filter_ = new ExposeFilter(surface_widget_, control_);
        // Showing may have brought it into view already.
        expose_filter_->first_view = !widget_->windowHandle()->isExposed();
        widget_->windowHandle()->installEventFilter(expose_filter_);
    }
}

void QtHandle::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

void QtHandle::SetText(const std::string&) {}

void QtHandle::SetFont(const TFont& font) {
    widget_->setFont(ToQFont(font));
}

Qt::FocusPolicy QtHandle::TabStopPolicy(bool tab_stop) const {
    return tab_stop ? Qt::StrongFocus : Qt::ClickFocus;
}

void QtHandle::SetTabStop(bool tab_stop) {
    widget_->setFocusPolicy(TabStopPolicy(tab_stop));
}

void QtHandle::SetScrollBars(const TScrollBarState&, const TScrollBarState&) {}

void QtHandle::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool QtHandle::Focused() const {
    return widget_->hasFocus();
}

void QtHandle::BringToFront() {
    // The offscreen platform has no stacking order to change.
    if (!widget_->isWindow() || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    widget_->raise();
    widget_->activateWindow();
}

void QtHandle::Invalidate() {
    widget_->update();
}

void QtHandle::Update() {
    widget_->repaint();
}

void QtHandle::Minimize() {
    if (widget_->isWindow()) widget_->showMinimized();
}

void QtHandle::SurfaceChanged(const raster::Rect&) {}

WindowHandle::Clock::time_point WindowHandle::Clock::now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
}

WindowHandle::WindowHandle(TWinControl* control, QWidget* parent)
    : QtHandle(control, nullptr),
      surface_widget_(new SurfaceWidget(this, control, parent)),
      present_timer_(new QTimer(surface_widget_)) {
    widget_ = surface_widget_;
    // A window manager's resizing stops at the size a control can have.
    surface_widget_->setMaximumSize(TControl::kMaxSize, TControl::kMaxSize);
    GeometryHook::Install();
    WindowGoneFilter::Install();
    present_timer_->setSingleShot(true);
    present_timer_->setInterval(0);
    QObject::connect(present_timer_, &QTimer::timeout, surface_widget_, [this] { PresentNow(); });
}

WindowHandle::~WindowHandle() {
    ForgetPresent(this);
    if (!widget_) return;
    surface_widget_->Detach();
    if (expose_filter_) expose_filter_->control = nullptr;
}

Qt::FocusPolicy WindowHandle::TabStopPolicy(bool tab_stop) const {
    return tab_stop ? Qt::StrongFocus : Qt::NoFocus;
}

void WindowHandle::SetText(const std::string& text) {
    if (widget_->isWindow()) widget_->setWindowTitle(QString::fromStdString(text));
}

QScrollBar* WindowHandle::EnsureBar(bool horizontal) {
    QScrollBar*& bar = horizontal ? horz_bar_ : vert_bar_;
    if (bar) return bar;
    bar = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, surface_widget_);
    bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bar, &QScrollBar::valueChanged, surface_widget_, [this, horizontal](int value) {
        if (!syncing_bars_) TWidgetEvents::Scrolled(control_, horizontal, value);
    });
    return bar;
}

void WindowHandle::SetScrollBars(const TScrollBarState& horz, const TScrollBarState& vert) {
    horz_ = horz;
    vert_ = vert;
    LayoutScrollBars();
}

void WindowHandle::LayoutScrollBars() {
    constexpr int t = 16;
    syncing_bars_ = true;
    const auto apply = [&](bool horizontal, const TScrollBarState& s) {
        QScrollBar* bar = horizontal ? horz_bar_ : vert_bar_;
        if (!s.visible && !bar) return;
        bar = EnsureBar(horizontal);
        if (horizontal)
            bar->setGeometry(0, client_top_ + vert_.page, horz_.page, t);
        else
            bar->setGeometry(horz_.page, client_top_, t, vert_.page);
        bar->setRange(0, std::max(0, s.range - s.page));
        bar->setPageStep(std::max(1, s.page));
        bar->setSingleStep(std::max(1, s.increment));
        bar->setValue(s.position);
        bar->setVisible(s.visible);
    };
    apply(true, horz_);
    apply(false, vert_);
    syncing_bars_ = false;
}

void WindowHandle::Invalidate() {
    paint_pending_ = true;
    if (paint_posted_) return;
    paint_posted_ = true;
    QCoreApplication::postEvent(surface_widget_, new QEvent(kPaintRequest));
}

void WindowHandle::RunPaint() {
    paint_posted_ = false;
    // Update may have run it already.
    if (!paint_pending_) return;
    PresentShown(this);
    // A window out of view is painted when it comes into view.
    const QWindow* window = surface_widget_->window()->windowHandle();
    if (!surface_widget_->isVisible() || !window || !window->isExposed()) return;
    PaintNow();
}

void WindowHandle::Update() {
    if (paint_pending_ && !painting_ && surface_widget_->isVisible()) PaintNow();
}

void WindowHandle::CameIntoView() {
    if (paint_pending_)
        Invalidate();
    else
        surface_widget_->update();
}

void WindowHandle::PaintNow() {
    PresentShown(this);
    paint_pending_ = false;
    painting_ = true;
    TWidgetEvents::Paint(control_);
    painting_ = false;
    dirty_ = {};
    present_timer_->stop();
    surface_widget_->update();
}

void WindowHandle::SurfaceChanged(const raster::Rect& touched) {
    if (painting_ || touched.empty()) return;
    ++changes_;
    if (dirty_.empty()) {
        dirty_ = touched;
        dirty_since_ = last_reading_ = Clock::now();
        unread_ = 0;
        stride_ = 1;
        // A change after a quiet frame shows at once, whatever the handler
        // does next; the changes that follow it quickly wait for the frame.
        if (dirty_since_ - last_present_ >= kFrame) {
            PresentNow();
        } else {
            present_timer_->start();
            // Should the handler stop drawing but go on running, these
            // pixels still go on screen a frame from now.
            ScheduleBackgroundPresent();
        }
        return;
    }
    dirty_.left = std::min(dirty_.left, touched.left);
    dirty_.top = std::min(dirty_.top, touched.top);
    dirty_.right = std::max(dirty_.right, touched.right);
    dirty_.bottom = std::max(dirty_.bottom, touched.bottom);
    // Drawing calls come fast: the clock is read less often while it shows
    // no time passing between readings, and at every call once it does.
    if (++unread_ < stride_) return;
    unread_ = 0;
    const Clock::time_point now = Clock::now();
    stride_ = now == last_reading_ ? std::min(stride_ * 2, kMaxStride) : 1;
    last_reading_ = now;
    if (now - dirty_since_ >= kFrame) PresentNow();
}

void WindowHandle::ScheduleBackgroundPresent() {
    PresentJob job;
    if (Placement(job))
        SchedulePresent(this, std::move(job), kFrame);
    else
        ForgetPresent(this);
}

bool WindowHandle::Placement(PresentJob& job) {
    QWidget* top = surface_widget_->window();
    const QWindow* native = top->windowHandle();
    if (!PresenterAvailable() || !surface_widget_->isVisible() || !native || !native->isExposed() ||
        surface_widget_->devicePixelRatioF() != 1.0)
        return false;
    // What shows of the surface: not what covers it, nor its own children
    // (the scroll bars and any controls placed on it).
    QRegion visible = surface_widget_->visibleRegion();
    for (QObject* child : surface_widget_->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible() && !w->isWindow()) visible -= w->geometry();
    // In the surface's own coordinates, which start below a menu bar.
    visible.translate(0, -client_top_);
    job.window = static_cast<std::uint32_t>(native->winId());
    const QPoint at = surface_widget_->mapTo(top, QPoint(0, client_top_));
    job.offset_x = at.x();
    job.offset_y = at.y();
    for (const QRect& r : visible) job.visible.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    job.surface = &TWidgetEvents::Surface(control_);
    job.dirty = &dirty_;
    job.changes = &changes_;
    return true;
}

void WindowHandle::PresentNow() {
    PresentShown(this);
    present_timer_->stop();
    last_present_ = Clock::now();
    const QRect r(dirty_.left, dirty_.top, dirty_.width(), dirty_.height());
    dirty_ = {};
    // Painting now rather than at the next turn of the event loop, which a
    // long handler may hold up.
    if (surface_widget_->isVisible() && !r.isEmpty()) surface_widget_->repaint(r.translated(0, client_top_));
}

void WindowHandle::SetClientTop(int top) {
    const int delta = top - client_top_;
    if (delta == 0) return;
    client_top_ = top;
    surface_widget_->SetClientTop(top);
    surface_widget_->setProperty(kClientTop, top);
    for (QObject* child : surface_widget_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w == horz_bar_ || w == vert_bar_ || w->property(kNotClient).toBool()) continue;
        w->move(w->pos() + QPoint(0, delta));
    }
    LayoutScrollBars();
    surface_widget_->update();
}

}  // namespace vcl::qt

namespace vcl {

TWidgetHandle* CreateNativeWidget(TWinControl* control, TWidgetHandle* parent) {
    return new qt::WindowHandle(control, qt::ParentWidget(parent));
}

}  // namespace vcl
