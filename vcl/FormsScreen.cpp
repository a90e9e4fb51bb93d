// The screens attached, as the window system reports them.
#include <vector>

#include "vcl/Forms.h"
#include "vcl/WidgetSet.h"

namespace vcl {

// Keeps a list of the screens that MonitorCount rebuilds and Monitors reads, while Width and
// Height ask the window system each time.
void TScreen::Refresh() const {
    monitors_.clear();
    const std::vector<TRect> rects = WidgetSet()->MonitorRects();
    for (std::size_t i = 0; i < rects.size(); ++i) monitors_.emplace_back(static_cast<int>(i), rects[i], i == 0);
}

int TScreen::Width() const {
    return WidgetSet()->ScreenSize().X;
}

int TScreen::Height() const {
    return WidgetSet()->ScreenSize().Y;
}

int TScreen::MonitorCount() const {
    Refresh();
    return static_cast<int>(monitors_.size());
}

const TMonitor* TScreen::Monitors(int index) const {
    if (monitors_.empty()) Refresh();
    if (index < 0 || index >= static_cast<int>(monitors_.size())) return nullptr;
    // Points into the list itself, so the next MonitorCount makes it invalid; callers should fetch
    // it again after counting.
    return &monitors_[static_cast<std::size_t>(index)];
}

TScreen* Screen = new TScreen(nullptr);

}  // namespace vcl
