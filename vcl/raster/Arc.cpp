// Arcs, chords and pies: a stretch of the ellipse's outline between two
// rays from the centre, as a polyline.
//
// The outline is the ellipse's quarter walk four times over, n points a
// quarter, numbered clockwise in a frame whose y axis points up, so that
// counting up goes round anticlockwise on the surface. Each ray picks the
// first point at or past it (cross products on the quarter's points, in the
// frame mirrored into the first quarter), and the arc runs from the start
// ray's point up to, not including, the end ray's. The centre is the box's
// middle pixel, rounded down and to the right.
#include <vector>

#include "vcl/raster/Curves.h"
#include "vcl/raster/Ellipse.h"
#include "vcl/raster/Edges.h"

namespace raster {

namespace {

using detail::Box;
using detail::i128;
using detail::i64;
using Quarter = detail::EllipseQuarter;

struct QuarterPoint {
    i64 x, y;  // from the box's centre, right and down
};

// The index of the first point at or past the ray (x, y), y pointing up.
i64 find_ray(const std::vector<QuarterPoint>& q, i128 x, i128 y) {
    const i64 n = static_cast<i64>(q.size());
    auto first = [&](auto&& past) {
        for (i64 i = 0; i < n; ++i)
            if (past(static_cast<i128>(q[i].x), static_cast<i128>(q[i].y))) return i;
        return n;
    };
    if (y >= 0) {
        if (x >= 0) return first([&](i128 px, i128 py) { return px * y <= py * x; });
        return 2 * n - first([&](i128 px, i128 py) { return px * y < py * -x; });
    }
    if (x >= 0) return 4 * n - first([&](i128 px, i128 py) { return px * -y <= py * x; });
    return 2 * n + first([&](i128 px, i128 py) { return px * -y < py * -x; });
}

std::vector<Point> arc_points(const Box& b, Point start, Point end) {
    const Quarter quarter(b.w, b.h);
    const i64 a = b.w - 1, bottom = b.h - 1;
    std::vector<QuarterPoint> walk;  // in box coordinates first
    quarter.walk([&](i64 j, Quarter::Run r) {
        for (i64 k = r.first; k <= r.last; ++k) walk.push_back({a - k, quarter.first_row() + j});
    });
    std::vector<QuarterPoint> rel = walk;
    for (QuarterPoint& p : rel) {
        p.x -= b.w / 2;
        p.y -= b.h / 2;
    }
    const i64 cx = b.left + b.w / 2, cy = b.top + b.h / 2;
    const i64 n = static_cast<i64>(walk.size());
    const i64 s = find_ray(rel, i128{start.x} - cx, cy - i128{start.y});
    i64 e = find_ray(rel, i128{end.x} - cx, cy - i128{end.y});
    if (e <= s) e += 4 * n;
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(e - s));
    for (i64 i = s; i < e; ++i) {
        const i64 quarter_no = (i / n) % 4;
        const i64 at = (quarter_no == 1 || quarter_no == 3) ? n - 1 - (i % n) : i % n;
        const QuarterPoint p = walk[static_cast<std::size_t>(at)];
        const i64 x = (quarter_no == 1 || quarter_no == 2) ? a - p.x : p.x;
        const i64 y = quarter_no <= 1 ? bottom - p.y : p.y;
        out.push_back({static_cast<int>(b.left + x), static_cast<int>(b.top + y)});
    }
    return out;
}

}  // namespace

Rect draw_arc(Surface& s, DrawOp op, ArcKind kind, Rect corners, Point start, Point end, const ShapeStyle& style) {
    const Box b = Box::between(corners);
    if (b.w == 0 || b.h == 0 || b.w > Quarter::kMaxSide || b.h > Quarter::kMaxSide) return {};
    std::vector<Point> outline = arc_points(b, start, end);
    if (kind == ArcKind::Arc) {
        ShapeStyle pen_only = style;
        pen_only.filled = false;
        return detail::draw_outlined(s, op, outline, pen_only, 0, 0, [](auto&) {});
    }
    // A chord of a single point closes on nothing, and a pie whose arc has
    // no point (rays through a box two pixels or less across can meet so)
    // has no radii either.
    if (kind == ArcKind::Chord && outline.size() < 2) return {};
    if (kind == ArcKind::Pie && outline.empty()) return {};
    if (kind == ArcKind::Pie)
        outline.push_back({static_cast<int>(b.left + b.w / 2), static_cast<int>(b.top + b.h / 2)});
    std::vector<Point> path = outline;
    path.push_back(outline.front());
    i64 first = outline.front().y, last = first;
    for (const Point& p : outline) {
        first = std::min<i64>(first, p.y);
        last = std::max<i64>(last, p.y);
    }
    detail::EdgeList edges(outline);
    return detail::draw_outlined(s, op, path, style, first, last + 1,
                                 [&](auto& filler) { edges.fill(filler, FillMode::Alternate); });
}

}  // namespace raster
