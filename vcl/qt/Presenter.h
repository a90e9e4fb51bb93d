#pragma once
// Puts drawn pixels of a window surface on screen while the GUI thread is
// held up in a long handler. Drawing calls present their own work at once
// or a frame later; what was drawn just after a showing, before the
// handler stopped drawing, would otherwise wait for the event loop. A
// thread of its own copies those pixels (through the surface gate, while
// the GUI thread writes none) and sends them to the X server over a
// connection of its own, when a frame has passed without the GUI thread
// showing them. Only on X11; elsewhere nothing is presented this way.
//
// What the two threads share is plain: the presenter's record of the
// windows, under its mutex, which either thread holds only to look at or
// change an entry (never while it waits, copies pixels or talks to the
// server); and a window's surface, its changed rectangle and its count of
// drawing calls, which the presenter reads only inside a read stretch of
// the gate, after finding the window's entry still there. The GUI thread
// forgets a window inside a write stretch, so nothing it frees is read.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "vcl/raster/Geometry.h"
#include "vcl/raster/Surface.h"

namespace vcl::qt {

// Where a window's pixels are, and where they go. The pointers are the
// GUI thread's, read only through the gate.
struct PresentJob {
    std::uint32_t window = 0;   // the native window holding the surface
    int offset_x = 0;           // where the surface's (0, 0) lies in it
    int offset_y = 0;
    std::vector<raster::Rect> visible;  // surface coordinates, not covered
    const raster::Surface* surface = nullptr;
    // What changed since the GUI thread last showed it, and a count of its
    // drawing calls.
    const raster::Rect* dirty = nullptr;
    const std::uint64_t* changes = nullptr;
};

// A rectangle of pixels for a window, in its coordinates; its rows lie one
// after another from `start` of the pixels handed out with it.
struct PresentPart {
    raster::Rect rect;
    std::size_t start = 0;
};

// Where presented pixels go (the X server; a test's record).
class PresentTarget {
public:
    virtual ~PresentTarget() = default;
    // Puts the parts' pixels (0xFFRRGGBB words) into `window`, returning
    // once they are drawn, so that what the GUI thread shows later lands
    // after them. Runs on the presenting thread only.
    virtual void Put(std::uint32_t window, std::span<const PresentPart> parts,
                     std::span<const std::uint32_t> pixels) = 0;
};

// The presenting thread and its record of the windows. Every member but
// the destructor is for the GUI thread, which keeps the surface gate armed
// while any window has an entry. None of them waits for the target.
class Presenter {
public:
    explicit Presenter(std::unique_ptr<PresentTarget> target);
    // Ends the thread once its present put is done.
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The job of `window`; a later call replaces it. It is presented
    // `frame` from now, and again each frame in which more was drawn,
    // until the GUI thread shows the window itself. A job replaced keeps
    // its time.
    void Schedule(const void* window, PresentJob job, std::chrono::milliseconds frame);
    // The window moved or changed its visible parts: what is still to be
    // presented goes where the window now stands. Nothing for a window
    // without an entry.
    void Place(const void* window, PresentJob job);
    // The GUI thread has shown what was drawn: nothing more to present
    // for this window, except pixels the presenting thread was putting
    // meanwhile, which may land over the newer ones; those it puts again,
    // newly copied.
    void Shown(const void* window);
    // The window goes: nothing of it is read once this returns. Call it
    // inside a write stretch of the gate, or with the gate unarmed.
    void Forget(const void* window);
    // The windows with an entry.
    std::vector<const void*> Windows() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        PresentJob job;
        std::chrono::milliseconds frame{0};
        Clock::time_point due;
        // Drawing still comes to be presented (until Shown).
        bool active = true;
        // The count last presented (none yet: a job placed anew is
        // presented again).
        std::uint64_t presented = UINT64_MAX;
        // Which Schedule or Place gave the job, so that a put of an earlier
        // job (or of a window forgotten since, at the same address) does
        // not pass for one of the present job.
        std::uint64_t placing = 0;
        // What the presenting thread is putting now, surface coordinates;
        // empty when it puts nothing of this window.
        raster::Rect flying;
        // To be copied and put again, surface coordinates.
        raster::Rect again;
    };
    // One copy taken from an entry, put without the lock.
    struct Flight {
        const void* window = nullptr;
        std::uint32_t native = 0;
        std::uint64_t placing = 0;
        std::uint64_t changes = 0;
        bool counted = false;  // the copy includes the count's drawing
    };

    void Run();
    // The flight of `window`'s pixels, copied inside a read stretch; none
    // when there is nothing to put.
    bool Copy(const void* window, Flight& flight);
    void Landed(const Flight& flight);

    std::unique_ptr<PresentTarget> target_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<const void*, Entry> entries_;
    std::uint64_t placings_ = 0;
    bool stopping_ = false;
    // The presenting thread's own.
    PresentJob copying_;
    std::vector<PresentPart> parts_;
    std::vector<std::uint32_t> pixels_;
    std::thread thread_;
};

class WindowHandle;

// All GUI thread; they arm the surface gate while any window has an entry.
// Whether this display can be presented to this way.
bool PresenterAvailable();
// See Presenter; each does nothing where the presenter is not available.
void SchedulePresent(WindowHandle* window, PresentJob job, std::chrono::milliseconds frame);
void PlacePresent(WindowHandle* window, PresentJob job);
void PresentShown(WindowHandle* window);
void ForgetPresent(WindowHandle* window);
std::vector<WindowHandle*> PresentWindows();

}  // namespace vcl::qt
