// The thin-pen line: one pixel per step along the major axis, the first
// point drawn and the last left out. The minor coordinate of step i is the
// exact offset d_minor * i / d_major rounded to the nearest integer, halves
// going to the smaller coordinate (the upper pixel of a flat line, the
// left one of a steep line) in every direction. That is the pixel choice
// of the GDI's diamond rule; lines at 45 degrees never meet a half.
#include <algorithm>
#include <cstdint>

#include "vcl/raster/Compiler.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/RasterOps.h"
#include "vcl/raster/ThinLine.h"

namespace raster::detail {

namespace {

struct StepRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
    bool empty() const { return last < first; }
};

// Steps i in [0, count) whose major coordinate start + dir * i lies in [0, limit).
StepRange major_range(std::int64_t start, int dir, std::int64_t count, int limit) {
    StepRange r{0, count - 1};
    if (dir > 0) {
        r.first = std::max<std::int64_t>(r.first, -start);
        r.last = std::min<std::int64_t>(r.last, limit - 1 - start);
    } else {
        r.first = std::max<std::int64_t>(r.first, start - (limit - 1));
        r.last = std::min<std::int64_t>(r.last, start);
    }
    return r;
}

// With n(i) = ceil((2 * dm * i - count) / (2 * count)), the rounded minor
// offset of step i, the steps for which lo <= n(i) <= hi.
StepRange minor_range(std::int64_t dm, std::int64_t count, std::int64_t lo, std::int64_t hi) {
    const i128 c = count;
    if (dm == 0) return (lo <= 0 && 0 <= hi) ? StepRange{0, count - 1} : StepRange{};
    StepRange r{0, count - 1};
    if (dm > 0) {
        const i128 twice = 2 * static_cast<i128>(dm);
        // n(i) >= lo  <=>  2 dm i > (2 lo - 1) count
        r.first = static_cast<std::int64_t>(std::max<i128>(r.first, floor_div((2 * static_cast<i128>(lo) - 1) * c, twice) + 1));
        // n(i) <= hi  <=>  2 dm i <= (2 hi + 1) count
        r.last = static_cast<std::int64_t>(std::min<i128>(r.last, floor_div((2 * static_cast<i128>(hi) + 1) * c, twice)));
    } else {
        const i128 twice = -2 * static_cast<i128>(dm);
        // n(i) >= lo  <=>  2 |dm| i < (1 - 2 lo) count
        r.last = static_cast<std::int64_t>(std::min<i128>(r.last, ceil_div((1 - 2 * static_cast<i128>(lo)) * c, twice) - 1));
        // n(i) <= hi  <=>  2 |dm| i >= -(2 hi + 1) count
        r.first = static_cast<std::int64_t>(std::max<i128>(r.first, ceil_div(-(2 * static_cast<i128>(hi) + 1) * c, twice)));
    }
    return r;
}

template <DrawOp Op>
inline void put(Color* p, Color c) {
    *p = apply<Op>(c, *p);
}

// `count` (> 0) pixels `stride` apart, four at a time: the loop's own
// branch is then taken once per four pixels, not once per pixel.
template <DrawOp Op>
RASTER_ALWAYS_INLINE inline void walk_straight(Color* p, std::int64_t count, std::ptrdiff_t stride, Color c) {
    for (; count > 4; count -= 4, p += 4 * stride) {
        put<Op>(p, c);
        put<Op>(p + stride, c);
        put<Op>(p + 2 * stride, c);
        put<Op>(p + 3 * stride, c);
    }
    for (;;) {
        put<Op>(p, c);
        if (--count == 0) break;
        p += stride;
    }
}

template <DrawOp Op>
RASTER_ALWAYS_INLINE inline void walk_pixels(Color* p, std::int64_t steps, std::ptrdiff_t major_stride, std::ptrdiff_t minor_stride,
                 std::int64_t slack, std::int64_t twice_dm, std::int64_t denom, Color c) {
    if (twice_dm == 0) {
        // Horizontal and vertical lines never take a minor step: a row is
        // one span, and a column needs no error term.
        if (major_stride == 1 || major_stride == -1) {
            paint_span<Op>(major_stride > 0 ? p : p - steps, static_cast<int>(steps + 1), c);
            return;
        }
        walk_straight<Op>(p, steps + 1, major_stride, c);
        return;
    }
    // A diagonal takes a minor step with every major one (as a cursor's
    // edges do at right-angle headings), so it needs no error term either.
    if (twice_dm == denom || twice_dm == -denom) {
        walk_straight<Op>(p, steps + 1, major_stride + (twice_dm > 0 ? minor_stride : -minor_stride), c);
        return;
    }
    // slack = n * denom - num, kept in [0, denom); num grows by twice_dm per
    // step. A falling minor coordinate is walked as a rising one mirrored.
    if (twice_dm < 0) {
        slack = denom - 1 - slack;
        twice_dm = -twice_dm;
        minor_stride = -minor_stride;
    }
    auto step = [&] {
        p += major_stride;
        slack -= twice_dm;
        if (slack < 0) {
            slack += denom;
            p += minor_stride;
        }
    };
    // Four pixels a round, as the straight walk does; the pointer only ever
    // moves on to a pixel that is drawn.
    std::int64_t count = steps + 1;
    for (; count > 4; count -= 4) {
        put<Op>(p, c);
        step();
        put<Op>(p, c);
        step();
        put<Op>(p, c);
        step();
        put<Op>(p, c);
        step();
    }
    for (;;) {
        put<Op>(p, c);
        if (--count == 0) break;
        step();
    }
}

// Kept out of line so that the walk has every register to itself.
template <DrawOp Op>
RASTER_NOINLINE void step_pixels(Color* p, std::int64_t steps, std::ptrdiff_t major_stride, std::ptrdiff_t minor_stride,
                                   std::int64_t slack, std::int64_t twice_dm, std::int64_t denom, Color c) {
    walk_pixels<Op>(p, steps, major_stride, minor_stride, slack, twice_dm, denom, c);
}

// A line of non-zero length with both ends inside the surface: no clipping
// and no wide arithmetic. `Walk` is the pixel walk taking step_pixels'
// arguments: the out-of-line one, or the same walk inlined where a caller
// draws several lines under one op.
template <DrawOp Op, class Walk>
RASTER_ALWAYS_INLINE inline void inside_walk(Surface& s, Point from, Point to, Color c, Walk&& walk) {
    const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
    const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t dM = x_major ? dx : dy;
    const std::int64_t dm = x_major ? dy : dx;
    const int dir = dM > 0 ? 1 : -1;
    const std::int64_t count = dM > 0 ? dM : -dM;
    const std::ptrdiff_t row = s.width();
    walk(s.scanline(from.y) + from.x, count - 1, x_major ? dir : dir * row, x_major ? row : 1, count, 2 * dm, 2 * count, c);
}

// The end point's row and column bound what a line may have changed.
inline Rect line_bounds(Point from, Point to) {
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
}

template <DrawOp Op>
RASTER_ALWAYS_INLINE inline Rect inside_line(Surface& s, Point from, Point to, Color c) {
    inside_walk<Op>(s, from, to, c, [](auto... args) { step_pixels<Op>(args...); });
    return line_bounds(from, to);
}

}  // namespace

Rect thin_line(Surface& s, DrawOp op, Point from, Point to, Color c) {
    const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
    if (dx == 0 && dy == 0) return {};
    if (s.rect().contains(from.x, from.y) && s.rect().contains(to.x, to.y))
        return with_op(op, [&](auto tag) { return inside_line<decltype(tag)::value>(s, from, to, c); });

    const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // Work in (major, minor) coordinates; the surface's x and y are swapped for steep lines.
    const std::int64_t dM = x_major ? dx : dy;
    const std::int64_t dm = x_major ? dy : dx;
    const std::int64_t M0 = x_major ? from.x : from.y;
    const std::int64_t m0 = x_major ? from.y : from.x;
    const int limit_M = x_major ? s.width() : s.height();
    const int limit_m = x_major ? s.height() : s.width();
    const int dir = dM > 0 ? 1 : -1;
    const std::int64_t count = dM > 0 ? dM : -dM;

    const std::ptrdiff_t row = s.width();
    const std::ptrdiff_t major_stride = x_major ? dir : dir * row;
    const std::ptrdiff_t minor_stride = x_major ? row : 1;

    StepRange r = major_range(M0, dir, count, limit_M);
    const StepRange rm = minor_range(dm, count, -m0, limit_m - 1 - m0);
    r.first = std::max(r.first, rm.first);
    r.last = std::min(r.last, rm.last);
    if (r.empty()) return {};

    const std::int64_t denom = 2 * count;
    auto minor_at = [&](std::int64_t i) {
        return static_cast<std::int64_t>(ceil_div(2 * static_cast<i128>(dm) * i - count, denom));
    };
    const std::int64_t n_first = minor_at(r.first);
    const std::int64_t n_last = minor_at(r.last);
    const auto slack = static_cast<std::int64_t>(static_cast<i128>(n_first) * denom -
                                                 (2 * static_cast<i128>(dm) * r.first - count));

    const std::int64_t Ma = M0 + dir * r.first, Mb = M0 + dir * r.last;
    const std::int64_t ma = m0 + n_first, mb = m0 + n_last;
    const int x = static_cast<int>(x_major ? Ma : ma);
    const int y = static_cast<int>(x_major ? ma : Ma);
    Color* p = s.scanline(y) + x;
    with_op(op, [&](auto tag) {
        step_pixels<decltype(tag)::value>(p, r.last - r.first, major_stride, minor_stride, slack, 2 * dm, denom, c);
    });

    const int x2 = static_cast<int>(x_major ? Mb : mb);
    const int y2 = static_cast<int>(x_major ? mb : Mb);
    return {std::min(x, x2), std::min(y, y2), std::max(x, x2) + 1, std::max(y, y2) + 1};
}

Rect thin_polyline(Surface& s, DrawOp op, std::span<const Point> points, Color c) {
    Rect touched;
    const Rect bounds = s.rect();
    if (!std::all_of(points.begin(), points.end(), [&](Point p) { return bounds.contains(p.x, p.y); })) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            touched = touched.united(thin_line(s, op, points[i], points[i + 1], c));
        return touched;
    }
    // A path wholly inside, such as a cursor: the draw op is chosen once,
    // no edge is clipped, and each edge's walk is inlined. What the edges
    // changed is bounded by the points of the edges of non-zero length.
    int left = bounds.right, top = bounds.bottom, right = bounds.left - 1, bottom = bounds.top - 1;
    with_op(op, [&](auto tag) {
        constexpr DrawOp Op = decltype(tag)::value;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point a = points[i], b = points[i + 1];
            if (a == b) continue;
            inside_walk<Op>(s, a, b, c, [](auto... args) { walk_pixels<Op>(args...); });
            left = std::min({left, a.x, b.x});
            top = std::min({top, a.y, b.y});
            right = std::max({right, a.x, b.x});
            bottom = std::max({bottom, a.y, b.y});
        }
    });
    if (right < left) return {};
    touched = {left, top, right + 1, bottom + 1};
    return touched;
}

}  // namespace raster::detail
