#pragma once
// Puts drawn pixels of a window surface on screen while the GUI thread is
// held up in a long handler. Drawing calls present their own work at once
// or a frame later; what was drawn just after a showing, before the
// handler stopped drawing, would otherwise wait for the event loop. A
// thread of its own copies those pixels (through the surface gate, while
// the GUI thread writes none) and sends them to the X server over a
// connection of its own, when a frame has passed without the GUI thread
// showing them. Only on X11; elsewhere nothing is presented this way.
#include <chrono>
#include <cstdint>
#include <vector>

#include "vcl/raster/Geometry.h"
#include "vcl/raster/Surface.h"

namespace vcl::qt {

struct PresentJob {
    std::uint32_t window = 0;   // the native X window holding the surface
    int offset_x = 0;           // where the surface's (0, 0) lies in it
    int offset_y = 0;
    std::vector<raster::Rect> visible;  // surface coordinates, not covered
    const raster::Surface* surface = nullptr;
    // Read at presenting, through the gate: what changed since the GUI
    // thread last showed it, and a count of its drawing calls.
    const raster::Rect* dirty = nullptr;
    const std::uint64_t* changes = nullptr;
    // The presenter's own: the count it last presented (none yet: a job
    // placed anew is presented again), and its frame.
    std::uint64_t presented = UINT64_MAX;
    std::chrono::milliseconds frame{0};
};

class WindowHandle;

// All GUI thread; they arm the surface gate while any job is pending.
// Whether this display can be presented to this way.
bool PresenterAvailable();
// The job of `window`; a later call replaces it. It is presented
// `delay_ms` from now, and again each `delay_ms` in which more was drawn,
// until it is cancelled. A job replaced keeps its time.
void SchedulePresent(WindowHandle* window, PresentJob job, int delay_ms);
// Does nothing for a window without a job.
void CancelPresent(WindowHandle* window);
// The windows with a job.
std::vector<WindowHandle*> PendingPresents();

}  // namespace vcl::qt
