#include "vcl/qt/Presenter.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "vcl/SurfaceGate.h"

// Last: Xlib's macros would clash with the headers above.
#include <X11/Xlib.h>

namespace vcl::qt {

namespace {

using Clock = std::chrono::steady_clock;

// One X connection and one thread, for the whole process.
class Worker {
public:
    static Worker* Start() {
        if (!surface_gate::ReadingPossible()) return nullptr;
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
        return new Worker(connection);
    }

    void Schedule(const void* key, PresentJob job, int delay_ms) {
        {
            std::lock_guard lock(mutex_);
            job.frame = std::chrono::milliseconds(delay_ms);
            Clock::time_point due = Clock::now() + job.frame;
            // A job placed anew keeps its time.
            if (auto it = jobs_.find(key); it != jobs_.end()) due = std::min(due, it->second.due);
            jobs_[key] = {std::move(job), due};
        }
        wake_.notify_one();
    }

    void Cancel(const void* key) {
        std::lock_guard lock(mutex_);
        jobs_.erase(key);
    }


private:
    struct Entry {
        PresentJob job;
        Clock::time_point due;
    };
    struct Window {
        std::uint32_t gc = 0;
        std::uint8_t depth = 0;  // 0: not one we present to
    };

    explicit Worker(xcb_connection_t* connection)
        : connection_(connection),
          max_request_bytes_(std::size_t{xcb_get_maximum_request_length(connection)} * 4) {
        // The worker lives as long as the process.
        std::thread([this] { Run(); }).detach();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (jobs_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto next = std::min_element(jobs_.begin(), jobs_.end(),
                                         [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
            if (Clock::now() < next->second.due) {
                wake_.wait_until(lock, next->second.due);
                continue;
            }
            // The GUI thread cannot cancel the job, or free its surface,
            // while the lock is held; it may draw, which the gate keeps
            // apart from the copy.
            if (!surface_gate::TryBeginRead()) {
                // It is drawing now, and shows its own work when it is done.
                next->second.due = Clock::now() + std::chrono::milliseconds(2);
                continue;
            }
            PresentJob& job = next->second.job;
            const std::uint64_t changes = *job.changes;
            // The job stays until the GUI thread shows its pixels itself
            // (it cancels the job then): drawing may go on without the GUI
            // thread looking at the clock, so look again a frame on.
            next->second.due = Clock::now() + job.frame;
            if (changes == job.presented) {
                surface_gate::EndRead();
                continue;
            }
            const bool copied = Copy(job);
            surface_gate::EndRead();
            job.presented = changes;
            if (copied) Put(job.window);
            Drain();
        }
    }

    // The changed pixels of the job's visible parts, as 0xFFRRGGBB words
    // (opaque, for a window of depth 32).
    bool Copy(const PresentJob& job) {
        parts_.clear();
        pixels_.clear();
        const raster::Rect dirty = job.dirty->intersected(job.surface->rect());
        if (dirty.empty()) return false;
        for (const raster::Rect& v : job.visible) {
            const raster::Rect r = dirty.intersected(v);
            if (r.empty()) continue;
            parts_.push_back({r, pixels_.size()});
            for (int y = r.top; y < r.bottom; ++y) {
                const raster::Color* from = job.surface->scanline(y) + r.left;
                for (int x = 0; x < r.width(); ++x) {
                    const raster::Color c = from[x];
                    pixels_.push_back(0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
                }
            }
        }
        offset_x_ = job.offset_x;
        offset_y_ = job.offset_y;
        return !parts_.empty();
    }

    void Put(std::uint32_t window_id) {
        const Window& window = WindowOf(window_id);
        if (window.depth == 0) return;
        for (const Part& part : parts_) {
            const int w = part.rect.width();
            const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
            const int rows_per_request =
                static_cast<int>(std::max<std::size_t>(1, (max_request_bytes_ - 64) / std::max<std::size_t>(row_bytes, 1)));
            for (int y = 0; y < part.rect.height(); y += rows_per_request) {
                const int rows = std::min(rows_per_request, part.rect.height() - y);
                const std::uint32_t* data = pixels_.data() + part.start + static_cast<std::size_t>(y) * w;
                xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_id, window.gc, static_cast<std::uint16_t>(w),
                              static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(offset_x_ + part.rect.left),
                              static_cast<std::int16_t>(offset_y_ + part.rect.top + y), 0, window.depth,
                              static_cast<std::uint32_t>(row_bytes * rows), reinterpret_cast<const std::uint8_t*>(data));
            }
        }
        // Once the server has answered, it has drawn these pixels: the GUI
        // thread, whose cancel waits for this, shows newer ones after them
        // over its own connection, never before.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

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

    // Errors (a window that has gone, say) and events arrive unasked.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    struct Part {
        raster::Rect rect;
        std::size_t start;
    };

    xcb_connection_t* connection_;
    std::size_t max_request_bytes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<const void*, Entry> jobs_;
    std::map<std::uint32_t, Window> windows_;
    std::vector<Part> parts_;
    std::vector<std::uint32_t> pixels_;
    int offset_x_ = 0;
    int offset_y_ = 0;
};

// Made on first use and kept to the end of the process, so that windows
// released late in the exit still find it.
Worker* TheWorker() {
    static Worker* const worker = QGuiApplication::platformName() == QStringLiteral("xcb") ? Worker::Start() : nullptr;
    return worker;
}

// The windows with a job (GUI thread). While there are none the worker
// reads nothing, and writes need no stretches.
std::set<WindowHandle*>& Pending() {
    static std::set<WindowHandle*> windows;
    return windows;
}

}  // namespace

bool PresenterAvailable() {
    return TheWorker() != nullptr;
}

void SchedulePresent(WindowHandle* window, PresentJob job, int delay_ms) {
    Worker* worker = TheWorker();
    if (!worker) return;
    // Every write from here on opens a stretch, before the worker has
    // anything to read.
    Pending().insert(window);
    surface_gate::armed = true;
    worker->Schedule(window, std::move(job), delay_ms);
}

void CancelPresent(WindowHandle* window) {
    if (Pending().erase(window) == 0) return;
    TheWorker()->Cancel(window);
    surface_gate::armed = !Pending().empty();
}

std::vector<WindowHandle*> PendingPresents() {
    return {Pending().begin(), Pending().end()};
}

}  // namespace vcl::qt
