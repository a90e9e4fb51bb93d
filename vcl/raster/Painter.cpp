/*
 * Routes drawing requests to the raster core: strokes go to the thin or wide line code by pen
 * width, while rectangles, polygons and single pixels go through a Blitter as row spans, which
 * then reports the rectangle it touched. The draw op set on the painter applies to these, except
 * that fill_rect names CopyPen itself. blit bypasses both the op and the Blitter and copies
 * clipped rows straight from the source.
 */
#include "vcl/raster/Painter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Edges.h"
#include "vcl/raster/ThinLine.h"
#include "vcl/raster/WidePen.h"

namespace raster {

namespace {

// The half-open r, clipped, as one span a row.
Rect fill_box(Surface& s, DrawOp op, Rect r, Color c, Hatch hatch) {
    // Clipping first bounds the rows walked by the surface, however large r is.
    const Rect clip = r.intersected(s.rect());
    detail::Blitter filler(s, op, c, hatch);
    detail::fill_rows(filler, clip.top, clip.bottom, [&](detail::i64) { return detail::Span{clip.left, clip.right}; });
    return filler.touched();
}

}  // namespace

Rect Painter::draw_line(Point from, Point to, int pen_width, Color c) {
    if (pen_width <= 1) return detail::thin_line(target_, op_, from, to, c);
    const std::array<Point, 2> points{from, to};
    return detail::wide_polyline(target_, op_, points, pen_width, c);
}

Rect Painter::draw_polyline(std::span<const Point> points, int pen_width, Color c) {
    if (points.size() < 2) return {};
    if (pen_width > 1) return detail::wide_polyline(target_, op_, points, pen_width, c);
    return detail::thin_polyline(target_, op_, points, c);
}

Rect Painter::fill_rect(Rect r, Color c, Hatch hatch) {
    // An inverted rectangle is filled as the GDI fills it: mirrored, so that
    // its left (top) column stays in and its right (bottom) one stays out.
    auto order = [](int a, int b) {
        // With a = 5 and b = 2, lo is 3 and hi is 6, so pixels 3 to 5 are filled; a = 2 and b = 5
        // stay as they are. The sums are 64-bit because a + 1 can pass the int range, and hi is
        // cut to INT32_MAX before the cast.
        const std::int64_t lo = std::min<std::int64_t>(a, std::int64_t{b} + 1);
        const std::int64_t hi = a <= b ? b : std::int64_t{a} + 1;
        return std::array<int, 2>{static_cast<int>(lo), static_cast<int>(std::min<std::int64_t>(hi, INT32_MAX))};
    };
    const auto [left, right] = order(r.left, r.right);
    const auto [top, bottom] = order(r.top, r.bottom);
    return fill_box(target_, DrawOp::CopyPen, {left, top, right, bottom}, c, hatch);
}

Rect Painter::paint_rect(Rect r, Color c, Hatch hatch) {
    return fill_box(target_, op_, r, c, hatch);
}

Rect Painter::fill_polygon(std::span<const Point> points, FillMode mode, Color c, Hatch hatch) {
    if (points.size() < 3) return {};
    detail::EdgeList edges(points);
    detail::Blitter filler(target_, op_, c, hatch);
    edges.fill(filler, mode);
    return filler.touched();
}

Rect Painter::blit(const Surface& src, Point dest) {
    if (&src == &target_) {
        // Rows of a surface copied onto itself would overwrite their own source.
        const Surface copy = src;
        // The copy has its own address, so the nested call skips this branch.
        return blit(copy, dest);
    }
    const Rect placed{dest.x, dest.y, static_cast<int>(std::min<std::int64_t>(std::int64_t{dest.x} + src.width(), INT32_MAX)),
                      static_cast<int>(std::min<std::int64_t>(std::int64_t{dest.y} + src.height(), INT32_MAX))};
    const Rect clip = placed.intersected(target_.rect());
    if (clip.empty()) return {};
    const std::size_t bytes = static_cast<std::size_t>(clip.width()) * sizeof(Color);
    // With dest.x at -3, clip.left is 0 and copying starts at source column 3.
    for (int y = clip.top; y < clip.bottom; ++y)
        std::memcpy(target_.scanline(y) + clip.left, src.scanline(y - dest.y) + (clip.left - dest.x), bytes);
    return clip;
}

Rect Painter::plot(int x, int y, Color c) {
    if (!target_.rect().contains(x, y)) return {};
    detail::Blitter pixel(target_, op_, c);
    pixel.row(y, detail::Span{x, detail::i64{x} + 1});
    return pixel.touched();
}

}  // namespace raster
