#include "vcl/raster/Edges.h"

#include <algorithm>

namespace raster::detail {

EdgeList::EdgeList(std::span<const Point> points) {
    edges_.reserve(points.size());
    active_.reserve(points.size());
    // Each point joined to the next, the last to the first, with no
    // division to find the next.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i], b = i + 1 < points.size() ? points[i + 1] : points[0];
        if (a.y == b.y) continue;
        edges_.push_back(Edge::between(a.x, a.y, b.x, b.y));
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    if (edges_.empty()) return;
    top_ = edges_.front().top;
    bottom_ = top_;
    for (const Edge& e : edges_) bottom_ = std::max(bottom_, e.bottom);
}

}  // namespace raster::detail
