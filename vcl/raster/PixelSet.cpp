/*
 * Records the pixels of a short path once, by drawing it on a scratch surface, and replays them at
 * any offset under any draw op. The constructor turns the scratch pixels into runs relative to the
 * first point, each marked as reached an odd or an even number of times. A draw whose bounds lie
 * wholly inside the surface writes through a flat list of offsets, which is rebuilt when the
 * surface width changes; otherwise the runs are clipped one by one. Fits must hold before a set is
 * constructed.
 */
#include "vcl/raster/PixelSet.h"

#include <algorithm>
#include <cstdint>

#include "vcl/raster/Compiler.h"
#include "vcl/raster/RasterOps.h"

namespace raster {

namespace {

using i64 = std::int64_t;

// Whether a pixel changed twice ends as it was, for every pen bit; see
// detail::kRepeatable for the four cases the two values cover.
template <DrawOp Op>
constexpr bool kInvolution = [] {
    // The low bits pair up as 0/0, 0/1, 1/0 and 1/1. XorPen gives 3 ^ 5 = 6 and then 3 ^ 6 = 5,
    // the old pixel, so it qualifies; CopyPen ends at 3 and does not.
    constexpr Color pen = 0x3, pixel = 0x5;
    return ((detail::apply<Op>(pen, detail::apply<Op>(pen, pixel)) ^ pixel) & 0xF) == 0;
}();

// Pens 0 and 1 wide draw the same thin line; below 0 is thin as well.
int KeyWidth(int pen_width) {
    return std::max(pen_width, 1);
}

}  // namespace

bool PixelSet::Fits(std::span<const Point> points, int pen_width) {
    if (points.size() < 2 || points.size() > kMaxPoints || pen_width > kMaxWidth) return false;
    for (const Point& p : points) {
        // The differences are 64-bit, as two int coordinates can lie further apart than an int
        // holds. The size test above has to come first, since points[0] is read here.
        const i64 dx = i64{p.x} - points[0].x, dy = i64{p.y} - points[0].y;
        if (dx < -kMaxReach || dx > kMaxReach || dy < -kMaxReach || dy > kMaxReach) return false;
    }
    return true;
}

PixelSet::PixelSet(std::span<const Point> points, int pen_width) {
    // The path drawn on a blank surface large enough for all of it, with
    // the raster core's own rules: once in XOR, which leaves the pixels
    // reached an odd number of times at 1, and once merging 2 into every
    // pixel reached.
    const int margin = KeyWidth(pen_width) + 2;
    // Starting at 0 counts the first point in, its own offset being 0. The plain int differences
    // rely on Fits having bounded them, as shifted relies on it for its size.
    int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    std::array<Point, kMaxPoints> shifted{};
    for (const Point& p : points) {
        min_x = std::min(min_x, p.x - points[0].x);
        min_y = std::min(min_y, p.y - points[0].y);
        max_x = std::max(max_x, p.x - points[0].x);
        max_y = std::max(max_y, p.y - points[0].y);
    }
    // This is where points[0] lands on the scratch surface. For a thin path from (10,10) to
    // (13,10) the margin is 3, the origin (3,3) and the surface 10 by 7.
    const Point origin{margin - min_x, margin - min_y};
    for (std::size_t i = 0; i < points.size(); ++i)
        shifted[i] = {points[i].x - points[0].x + origin.x, points[i].y - points[0].y + origin.y};
    Surface scratch(max_x - min_x + 2 * margin + 1, max_y - min_y + 2 * margin + 1, 0);
    Painter painter(scratch);
    const std::span<const Point> path{shifted.data(), points.size()};
    painter.set_draw_op(DrawOp::XorPen);
    painter.draw_polyline(path, pen_width, 1);
    painter.set_draw_op(DrawOp::MergePen);
    painter.draw_polyline(path, pen_width, 2);
    for (int y = 0; y < scratch.height(); ++y) {
        const Color* row = scratch.scanline(y);
        for (int x = 0; x < scratch.width();) {
            const Color v = row[x];
            int end = x + 1;
            while (end < scratch.width() && row[end] == v) ++end;
            if (v != 0) {
                // Bit 0 holds the parity and bit 1 says the pixel was reached, so 3 means an odd
                // number of passes and 2 an even one. Subtracting the origin makes the run
                // relative to the first point again.
                runs_.push_back({y - origin.y, x - origin.x, end - x, v == 2});
                bounds_ = bounds_.united({x - origin.x, y - origin.y, end - origin.x, y + 1 - origin.y});
            }
            x = end;
        }
    }
}

bool PixelSet::place(const Surface& s, Point at, Rect& placed) const {
    // Summed in 64 bits, so a start near the end of the int range cannot wrap round and seem to
    // fit.
    const i64 left = i64{at.x} + bounds_.left, top = i64{at.y} + bounds_.top;
    const i64 right = i64{at.x} + bounds_.right, bottom = i64{at.y} + bounds_.bottom;
    if (left < 0 || top < 0 || right > s.width() || bottom > s.height()) return false;
    placed = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    return true;
}

void PixelSet::lay_out(int stride) const {
    once_.clear();
    twice_.clear();
    for (const Run& r : runs_) {
        // With bounds starting at dx -2, dy -1 and a stride of 100, a run at dx 1, dy 0 starts at
        // offset 1 * 100 + 3 = 103.
        const std::ptrdiff_t at_run = std::ptrdiff_t{r.dy - bounds_.top} * stride + (r.dx - bounds_.left);
        for (int i = 0; i < r.length; ++i) (r.twice ? twice_ : once_).push_back(at_run + i);
    }
    stride_ = stride;
}

// Pixel by pixel, as a path's pixels are mostly short runs whose lengths no
// branch predictor learns; nothing to check, the set lying wholly inside.
template <DrawOp Op>
void PixelSet::write_inside(Color* base, Color c) const {
    // The base held whole in a register: see RASTER_HOLD_IN_REGISTER.
    RASTER_HOLD_IN_REGISTER(base);
    // The offsets count from base, the bounds' top left pixel, and hold only for the stride last
    // laid out.
    for (const std::ptrdiff_t o : once_) base[o] = detail::apply<Op>(c, base[o]);
    // Pixels reached twice need no write where two passes restore them, one where a second pass
    // changes nothing, and two for the rest, such as NotMaskPen, which negates under a pen bit of
    // 1 and sets under 0.
    if constexpr (!kInvolution<Op>) {
        for (const std::ptrdiff_t o : twice_) {
            base[o] = detail::apply<Op>(c, base[o]);
            if constexpr (!detail::kRepeatable<Op>) base[o] = detail::apply<Op>(c, base[o]);
        }
    }
}

template <DrawOp Op>
Rect PixelSet::draw_clipped(Surface& s, Point at, Color c) const {
    auto paint = [c](Color* first, int length, bool twice) {
        if (!twice) {
            detail::paint_span<Op>(first, length, c);
        } else if constexpr (!kInvolution<Op>) {
            detail::paint_span<Op>(first, length, c);
            if constexpr (!detail::kRepeatable<Op>) detail::paint_span<Op>(first, length, c);
        }
    };
    Rect touched;
    for (const Run& r : runs_) {
        const i64 y = i64{at.y} + r.dy;
        if (y < 0 || y >= s.height()) continue;
        // A run of 5 pixels starting at column -2 is cut to columns 0 to 2.
        const i64 x0 = std::max<i64>(i64{at.x} + r.dx, 0);
        const i64 x1 = std::min<i64>(i64{at.x} + r.dx + r.length, s.width());
        if (x1 <= x0) continue;
        const int row = static_cast<int>(y);
        paint(s.scanline(row) + x0, static_cast<int>(x1 - x0), r.twice);
        touched = touched.united({static_cast<int>(x0), row, static_cast<int>(x1), row + 1});
    }
    return touched;
}

template <DrawOp Op>
Rect PixelSet::draw(Surface& s, Point at, Color c) const {
    Rect placed;
    if (!place(s, at, placed)) return draw_clipped<Op>(s, at, c);
    // Drawing by turns on surfaces of different widths lays the offsets out anew each time.
    if (stride_ != s.width()) lay_out(s.width());
    write_inside<Op>(s.scanline(placed.top) + placed.left, c);
    return placed;
}

// The template's body is visible in this source file only, so another op named by outside callers
// needs its own line here.
template Rect PixelSet::draw<DrawOp::XorPen>(Surface& s, Point at, Color c) const;

Rect PixelSet::draw(Surface& s, DrawOp op, Point at, Color c) const {
    return detail::with_op(op, [&](auto tag) { return draw<decltype(tag)::value>(s, at, c); });
}

Rect PixelSet::draw(Surface& s, DrawOp op, std::span<const Point> starts, Color c) const {
    // The op is chosen once, outside the loop. Starts are drawn in order and may overlap, each
    // copy acting on what the earlier ones left.
    return detail::with_op(op, [&](auto tag) {
        constexpr DrawOp Op = decltype(tag)::value;
        Rect touched;
        for (const Point& at : starts) {
            Rect placed;
            if (place(s, at, placed)) {
                if (stride_ != s.width()) lay_out(s.width());
                write_inside<Op>(s.scanline(placed.top) + placed.left, c);
            } else {
                placed = draw_clipped<Op>(s, at, c);
            }
            touched = touched.united(placed);
        }
        return touched;
    });
}

std::shared_ptr<const PixelSet> MakePixelSet(std::span<const Point> points, int pen_width) {
    if (!PixelSet::Fits(points, pen_width)) return nullptr;
    // Widths of 1 and below all give the same set.
    return std::make_shared<const PixelSet>(points, KeyWidth(pen_width));
}

}  // namespace raster
