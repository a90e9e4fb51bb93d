/*
 * Builds rectangles, frames and polygons from row fills for the brush and Painter polylines or
 * draw_outlined for the pen. The brush goes first where the two are drawn separately, and the
 * returned rectangle unites both parts. Row limits are computed in 64 bits and cut to the rows the
 * Blitter can reach, so large shapes cost no more than their visible part.
 */
#include "vcl/raster/Shapes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Edges.h"

namespace raster {

namespace detail {

Rect draw_box(Surface& s, DrawOp op, const Box& b, const ShapeStyle& style) {
    const int l = static_cast<int>(b.left), t = static_cast<int>(b.top);
    const int r = static_cast<int>(b.left + b.w - 1), bottom = static_cast<int>(b.top + b.h - 1);
    // What the pen leaves inside: a thin pen's one pixel, a wide pen's
    // stroke centred on the outline, or without a pen the right column and
    // bottom row.
    const i64 pen = std::max(style.pen_width, 1);
    // For a box 10 wide at 0, the outline runs through columns 0 and 9. A pen of 1 leaves 1 to 8
    // for the brush; a pen of 4 covers up to column 1 and from column 7, so before = 2 and after =
    // 3 leave 2 to 6.
    const i64 before = style.outlined ? pen - pen / 2 : 0;
    const i64 after = style.outlined ? 1 + pen / 2 : 1;
    Rect touched;
    if (style.filled) {
        const i64 left = b.left + before, right = b.left + b.w - after;
        Blitter filler(s, op, style.brush, style.hatch);
        const i64 first = std::max(b.top + before, filler.top());
        const i64 last = std::min(b.top + b.h - after, filler.bottom());
        // A pen wide enough to cover the box leaves left >= right, and nothing is filled.
        if (left < right) fill_rows(filler, first, last, [&](i64) { return Span{left, right}; });
        touched = filler.touched();
    }
    if (!style.outlined) return touched;
    // The path returns to its first corner. A thin pen leaves out that last point, so the corner
    // is not drawn a second time, which would undo it in XOR.
    const std::array<Point, 5> frame{Point{l, t}, Point{r, t}, Point{r, bottom}, Point{l, bottom}, Point{l, t}};
    Painter painter(s);
    painter.set_draw_op(op);
    return touched.united(painter.draw_polyline(frame, style.pen_width, style.pen));
}

}  // namespace detail

Rect draw_rectangle(Surface& s, DrawOp op, Rect corners, const ShapeStyle& style) {
    const detail::Box b = detail::Box::between(corners);
    // Without this test an empty box would get a right or bottom edge one pixel before its left or
    // top.
    if (b.w == 0 || b.h == 0) return {};
    return detail::draw_box(s, op, b, style);
}

Rect frame_rect(Surface& s, Rect r, Color c, Hatch hatch) {
    if (r.right <= r.left || r.bottom <= r.top) return {};
    using detail::i64;
    detail::Blitter filler(s, DrawOp::CopyPen, c, hatch);
    const i64 top = r.top, bottom = i64{r.bottom} - 1;
    const i64 first = std::max(top, filler.top()), last = std::min(bottom + 1, filler.bottom());
    for (i64 y = first; y < last; ++y) {
        if (y == top || y == bottom) {
            filler.row(y, detail::Span{r.left, r.right});
        } else {
            // For {2, 3, 6, 7}, rows 3 and 6 are painted from column 2 to 5, and rows 4 and 5 only
            // in columns 2 and 5. In a rectangle one pixel wide both spans name the same column.
            std::array<detail::Span, 2> sides{detail::Span{r.left, i64{r.left} + 1}, detail::Span{i64{r.right} - 1, r.right}};
            filler.row(y, sides);
        }
    }
    return filler.touched();
}

Rect draw_polygon(Surface& s, DrawOp op, std::span<const Point> points, FillMode mode, const ShapeStyle& style) {
    if (points.size() < 2) return {};
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const Point& a, const Point& b) { return a.y < b.y; });
    const detail::i64 first = low->y, last = detail::i64{high->y} + 1;
    detail::EdgeList edges(points);
    auto fill = [&](auto& filler) { edges.fill(filler, mode); };
    if (style.outlined && style.pen_width > 1) {
        // A wide pen strokes the closed outline as one shape.
        std::vector<Point> outline(points.begin(), points.end());
        outline.push_back(points.front());
        return detail::draw_outlined(s, op, outline, style, first, last, fill);
    }
    // A thin pen draws the outline segment by segment, so the points need
    // no copy to close it: the closing segment is drawn on its own, last.
    ShapeStyle brush_only = style;
    brush_only.outlined = false;
    // With outlined cleared, this call does the brush part only; the pen follows below.
    const Rect touched = detail::draw_outlined(s, op, points, brush_only, first, last, fill);
    if (!style.outlined) return touched;
    Painter painter(s);
    painter.set_draw_op(op);
    // The polyline leaves out points.back() and this segment starts there; it stops short of
    // points.front(), which the polyline has already drawn. Each joint is thus drawn once, as ops
    // like XOR need.
    const std::array<Point, 2> closing{points.back(), points.front()};
    return touched.united(painter.draw_polyline(points, style.pen_width, style.pen))
        .united(painter.draw_polyline(closing, style.pen_width, style.pen));
}

}  // namespace raster
