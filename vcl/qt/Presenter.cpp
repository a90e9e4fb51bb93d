#include "vcl/qt/Presenter.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QString>

#if TURTLE_X11
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "vcl/SurfaceGate.h"

#if TURTLE_X11
// Last: Xlib's macros would clash with the headers above.
#include <X11/Xlib.h>
#endif

namespace vcl::qt {

Presenter::Presenter(std::unique_ptr<PresentTarget> target)
    : target_(std::move(target)), thread_([this] { Run(); }) {}

Presenter::~Presenter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Presenter::Schedule(const void* window, PresentJob job, std::chrono::milliseconds frame) {
    {
        std::lock_guard lock(mutex_);
        Clock::time_point due = Clock::now() + frame;
        auto [it, added] = entries_.try_emplace(window);
        Entry& entry = it->second;
        if (!added) due = std::min(due, entry.due);
        entry.job = std::move(job);
        entry.frame = frame;
        entry.due = due;
        entry.active = true;
        entry.presented = UINT64_MAX;
        entry.placing = ++placings_;
    }
    wake_.notify_one();
}

void Presenter::Place(const void* window, PresentJob job) {
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(window);
        if (it == entries_.end()) return;
        Entry& entry = it->second;
        entry.job = std::move(job);
        entry.due = std::min(entry.due, Clock::now() + entry.frame);
        entry.presented = UINT64_MAX;
        entry.placing = ++placings_;
    }
    wake_.notify_one();
}

void Presenter::Shown(const void* window) {
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(window);
        if (it == entries_.end()) return;
        Entry& entry = it->second;
        entry.active = false;
        entry.again = entry.again.united(entry.flying);
        if (entry.again.empty()) {
            entries_.erase(it);
            return;
        }
        // Once the put in flight has landed.
        entry.due = Clock::now();
    }
    wake_.notify_one();
}

void Presenter::Forget(const void* window) {
    // The presenting thread reads a window's state only inside a read
    // stretch, after finding its entry: once the entry is gone, inside a
    // write stretch, nothing of the window is read again.
    const surface_gate::WriteScope writing;
    std::lock_guard lock(mutex_);
    entries_.erase(window);
}

std::vector<const void*> Presenter::Windows() const {
    std::lock_guard lock(mutex_);
    std::vector<const void*> windows;
    for (const auto& [window, entry] : entries_) windows.push_back(window);
    return windows;
}

void Presenter::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The entry due first, by its key and a copy of its time: the GUI
        // thread may change or remove it whenever the lock is free, as it
        // is during the wait.
        const void* next = nullptr;
        Clock::time_point due = Clock::time_point::max();
        for (const auto& [window, entry] : entries_) {
            if (entry.due < due) {
                next = window;
                due = entry.due;
            }
        }
        if (!next) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        lock.unlock();
        Flight flight;
        const bool copied = Copy(next, flight);
        if (copied) target_->Put(flight.native, parts_, pixels_);
        lock.lock();
        if (flight.window) Landed(flight);
    }
}

bool Presenter::Copy(const void* window, Flight& flight) {
    parts_.clear();
    pixels_.clear();
    if (!surface_gate::TryBeginRead()) {
        // The GUI thread is drawing now, and shows its own work when done.
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(window); it != entries_.end())
            it->second.due = Clock::now() + std::chrono::milliseconds(2);
        return false;
    }
    raster::Rect region;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(window);
        if (it == entries_.end()) {
            surface_gate::EndRead();
            return false;
        }
        Entry& entry = it->second;
        // Drawing may go on without the GUI thread looking at the clock:
        // look again a frame on.
        entry.due = Clock::now() + entry.frame;
        region = entry.again;
        entry.again = {};
        if (entry.active) {
            flight.changes = *entry.job.changes;
            flight.counted = true;
            if (flight.changes != entry.presented) region = region.united(*entry.job.dirty);
        }
        region = region.intersected(entry.job.surface->rect());
        if (region.empty() && !entry.active) {
            entries_.erase(it);
            surface_gate::EndRead();
            return false;
        }
        entry.flying = region;
        flight.window = window;
        flight.placing = entry.placing;
        copying_ = entry.job;
    }
    // The changed pixels of the visible parts, as 0xFFRRGGBB words
    // (opaque, for a window of depth 32).
    const raster::Surface& surface = *copying_.surface;
    for (const raster::Rect& v : copying_.visible) {
        const raster::Rect r = region.intersected(v);
        if (r.empty()) continue;
        parts_.push_back({{r.left + copying_.offset_x, r.top + copying_.offset_y, r.right + copying_.offset_x,
                           r.bottom + copying_.offset_y},
                          pixels_.size()});
        for (int y = r.top; y < r.bottom; ++y) {
            const raster::Color* from = surface.scanline(y) + r.left;
            for (int x = 0; x < r.width(); ++x) {
                const raster::Color c = from[x];
                pixels_.push_back(0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
            }
        }
    }
    surface_gate::EndRead();
    flight.native = copying_.window;
    return !parts_.empty();
}

void Presenter::Landed(const Flight& flight) {
    auto it = entries_.find(flight.window);
    if (it == entries_.end()) return;
    Entry& entry = it->second;
    entry.flying = {};
    if (flight.counted && flight.placing == entry.placing) entry.presented = flight.changes;
    if (!entry.again.empty())
        entry.due = Clock::now();
    else if (!entry.active)
        entries_.erase(it);
}

namespace {

#if TURTLE_X11
// The X server, over a connection of the presenting thread's own.
class XTarget : public PresentTarget {
public:
    static std::unique_ptr<XTarget> Connect() {
        // The display Qt opened, which a -display option may have named.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Display* display = x11 ? x11->display() : nullptr;
        if (!display) return nullptr;
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(XDisplayString(display), &screen);
        if (!connection || xcb_connection_has_error(connection)) {
            if (connection) xcb_disconnect(connection);
            return nullptr;
        }
        const xcb_setup_t* setup = xcb_get_setup(connection);
        // Pixels go out as 32-bit words of 0xFFRRGGBB, least significant
        // byte first, for windows of depth 24 or 32.
        bool words = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); words && it.rem; xcb_format_next(&it))
            if ((it.data->depth == 24 || it.data->depth == 32) && it.data->bits_per_pixel != 32) words = false;
        if (!words) {
            xcb_disconnect(connection);
            return nullptr;
        }
        return std::unique_ptr<XTarget>(new XTarget(connection));
    }

    ~XTarget() override { xcb_disconnect(connection_); }

    void Put(std::uint32_t window_id, std::span<const PresentPart> parts,
             std::span<const std::uint32_t> pixels) override {
        const Window& window = WindowOf(window_id);
        if (window.depth != 0) {
            for (const PresentPart& part : parts) {
                const int w = part.rect.width();
                const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
                const int rows_per_request = static_cast<int>(
                    std::max<std::size_t>(1, (max_request_bytes_ - 64) / std::max<std::size_t>(row_bytes, 1)));
                for (int y = 0; y < part.rect.height(); y += rows_per_request) {
                    const int rows = std::min(rows_per_request, part.rect.height() - y);
                    const std::uint32_t* data = pixels.data() + part.start + static_cast<std::size_t>(y) * w;
                    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_id, window.gc,
                                  static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(rows),
                                  static_cast<std::int16_t>(part.rect.left),
                                  static_cast<std::int16_t>(part.rect.top + y), 0, window.depth,
                                  static_cast<std::uint32_t>(row_bytes * rows),
                                  reinterpret_cast<const std::uint8_t*>(data));
                }
            }
            // Once the server has answered, it has drawn these pixels.
            std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        }
        // Errors (a window that has gone, say) and events arrive unasked.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

private:
    struct Window {
        std::uint32_t gc = 0;
        std::uint8_t depth = 0;  // 0: not one we present to
    };

    explicit XTarget(xcb_connection_t* connection)
        : connection_(connection),
          max_request_bytes_(std::size_t{xcb_get_maximum_request_length(connection)} * 4) {}

    const Window& WindowOf(std::uint32_t id) {
        auto it = windows_.find(id);
        if (it != windows_.end()) return it->second;
        Window window;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr);
        if (geometry && (geometry->depth == 24 || geometry->depth == 32)) {
            window.depth = geometry->depth;
            window.gc = xcb_generate_id(connection_);
            const std::uint32_t no_exposures = 0;
            xcb_create_gc(connection_, window.gc, id, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
        }
        std::free(geometry);
        return windows_.emplace(id, window).first->second;
    }

    xcb_connection_t* connection_;
    std::size_t max_request_bytes_;
    std::map<std::uint32_t, Window> windows_;
};
#endif

// Made on first use and kept to the end of the process, so that windows
// released late in the exit still find it.
Presenter* ThePresenter() {
    static Presenter* const presenter = [] () -> Presenter* {
#if TURTLE_X11
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
        std::unique_ptr<XTarget> target = XTarget::Connect();
        return target ? new Presenter(std::move(target)) : nullptr;
#else
        // Without X11 windows are shown by Qt's own painting.
        return nullptr;
#endif
    }();
    return presenter;
}

// While no window has an entry the presenter reads nothing, and writes
// need no stretches.
void DisarmWhenIdle(Presenter* presenter) {
    if (presenter->Windows().empty()) surface_gate::Disarm();
}

// The presenter, where any window may have an entry.
Presenter* Busy() {
    return surface_gate::Armed() ? ThePresenter() : nullptr;
}

}  // namespace

bool PresenterAvailable() {
    return ThePresenter() != nullptr;
}

void SchedulePresent(WindowHandle* window, PresentJob job, std::chrono::milliseconds frame) {
    Presenter* presenter = ThePresenter();
    if (!presenter) return;
    // Every write from here on opens a stretch, before the presenter has
    // anything to read.
    surface_gate::Arm();
    presenter->Schedule(window, std::move(job), frame);
}

void PlacePresent(WindowHandle* window, PresentJob job) {
    if (Presenter* presenter = Busy()) presenter->Place(window, std::move(job));
}

void PresentShown(WindowHandle* window) {
    if (Presenter* presenter = Busy()) {
        presenter->Shown(window);
        DisarmWhenIdle(presenter);
    }
}

void ForgetPresent(WindowHandle* window) {
    if (Presenter* presenter = Busy()) {
        presenter->Forget(window);
        DisarmWhenIdle(presenter);
    }
}

std::vector<WindowHandle*> PresentWindows() {
    std::vector<WindowHandle*> windows;
    Presenter* presenter = Busy();
    if (!presenter) return windows;
    for (const void* window : presenter->Windows())
        windows.push_back(static_cast<WindowHandle*>(const_cast<void*>(window)));
    return windows;
}

}  // namespace vcl::qt
