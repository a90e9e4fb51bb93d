#pragma once
// Which pixels the GDI's ellipse takes in a box of w x h pixels.
//
// The outline is traced a quarter at a time. The first quarter runs from
// the middle of the box's right side (column w - 1, row h / 2) down and to
// the left, by an incremental walk on the error of the ellipse through the
// centres of the box's outermost pixels, and stops once it passes column
// w / 2: an ellipse much taller than wide never reaches its top and bottom
// rows. The other three quarters are its mirror images in the box.
//
// The quarter meets each of its rows in a run of pixels. The walk makes the
// rows one after another; for a box far larger than the surface any single
// row is worked out straight away, so that only the visible rows cost.
#include <cstdint>
#include <functional>

#include "vcl/raster/RasterOps.h"

namespace raster::detail {

class EllipseQuarter {
public:
    using i64 = std::int64_t;

    // The largest side the exact error arithmetic takes (128 bits).
    static constexpr i64 kMaxSide = i64{1} << 30;
    // Boxes up to this width plus height walk rather than work rows out.
    static constexpr i64 kWalkedSides = 4096;

    // Columns of a row, counted leftwards from the box's right side: the
    // run covers box columns [w - 1 - last, w - 1 - first].
    struct Run {
        i64 first = 0;
        i64 last = 0;
    };

    // 1 <= w, h <= kMaxSide; run() needs w, h >= 3.
    EllipseQuarter(i64 w, i64 h);

    // Row j of the quarter lies h / 2 + j rows below the box's top.
    i64 rows() const;
    i64 first_row() const { return h_ / 2; }

    // The run of row j (0 <= j < rows()), worked out on its own.
    Run run(i64 j) const;
    // f(j, run(j)) for the rows [from, to] in order, each worked out once.
    void runs(i64 from, i64 to, const std::function<void(i64, Run)>& f) const;

    // f(j, run) for every row in order, by the walk itself.
    template <class F>
    void walk(F&& f) const;

private:
    i128 error(i64 k, i64 j) const;
    bool steps_x(i64 k, i64 j) const;
    // The first column (counted as in Run) where the walk may step down on row j; -1 if none.
    i64 first_down(i64 j) const;
    i64 sent_from(i64 down, i64 j) const;
    i64 last_of(i64 j) const;
    bool ends_on(i64 j) const;
    template <class T, class F>
    void walk_in(F& f) const;

    i64 w_, h_, a_, b_, kmax_;
    i128 dx0_, dy0_, e0_;
    mutable i64 rows_ = -1;
};

template <class T, class F>
void EllipseQuarter::walk_in(F& f) const {
    const T a = a_, b = b_;
    const T asq = 8 * a * a, bsq = 8 * b * b;
    T dx = static_cast<T>(dx0_), dy = static_cast<T>(dy0_), err = static_cast<T>(e0_);
    i64 k = 0, j = 0, first = 0;
    for (;;) {
        const T e2 = 2 * err;
        const bool xs = e2 >= dx, ys = e2 <= dy;
        // Both steps as selects: which comes is hard to foretell.
        dx += xs ? bsq : 0;
        err += xs ? dx : 0;
        dy += ys ? asq : 0;
        err += ys ? dy : 0;
        if (ys) {
            f(j, Run{first, k});
            ++j;
            first = k + xs;
        }
        k += xs;
        if (k > kmax_ || !(xs || ys)) {
            if (!ys) f(j, Run{first, k - xs});
            return;
        }
    }
}

template <class F>
void EllipseQuarter::walk(F&& f) const {
    // The error stays below 2^55 for sides up to 2^13, where 64 bits do.
    constexpr i64 kNarrowSide = i64{1} << 13;
    if (w_ <= kNarrowSide && h_ <= kNarrowSide)
        walk_in<i64>(f);
    else
        walk_in<i128>(f);
}

}  // namespace raster::detail
