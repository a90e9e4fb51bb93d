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

#include "vcl/raster/Int128.h"

namespace raster::detail {

class EllipseQuarter {
public:
    using i64 = std::int64_t;

    // The largest side the exact error arithmetic takes (128 bits).
    static constexpr i64 kMaxSide = i64{1} << 30;
    // Boxes up to this width plus height walk rather than work rows out.
    static constexpr i64 kWalkedSides = 4096;

    // Columns of a row, counted leftwards from the box's right side: the
    // run covers box columns [w - 1 - last, w - 1 - first]. Left
    // uninitialised by default, so that a table of them costs nothing to
    // set up.
    struct Run {
        i64 first;
        i64 last;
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

    // The most rows the quarter can have: the lower half of the box's.
    i64 max_rows() const { return h_ - h_ / 2; }
    // Every row's run in order, by the walk itself, into runs[0, rows())
    // (runs has room for max_rows()); returns rows().
    i64 walk(Run* runs) const;

private:
    i128 error(i64 k, i64 j) const;
    bool steps_x(i64 k, i64 j) const;
    // The first column (counted as in Run) where the walk may step down on row j; -1 if none.
    i64 first_down(i64 j) const;
    i64 sent_from(i64 down, i64 j) const;
    i64 last_of(i64 j) const;
    bool ends_on(i64 j) const;
    template <class T>
    i64 walk_in(Run* runs) const;

    i64 w_, h_, a_, b_, kmax_;
    i128 dx0_, dy0_, e0_;
    mutable i64 rows_ = -1;
};

// With the error E and its thresholds dx and dy, the walk steps left where
// u = dx - 1 - 2E < 0 and down where v = 2E - 1 - dy < 0, both decided
// before either step, and ends past column kmax or where it can do
// neither; left and down are what the two steps add to 2E. Above the point
// where the outline turns flatter than a diagonal every step goes down and
// only the step left is in doubt; below it, the other way round. Each part
// is a loop of its own, its doubtful step taken by a mask (all ones where
// it is taken) rather than by a branch, as which way it goes is hard to
// foretell.
template <class T>
EllipseQuarter::i64 EllipseQuarter::walk_in(Run* runs) const {
    constexpr int kSign = sizeof(T) * 8 - 1;
    const T a = a_, b = b_, asq = 8 * a * a, bsq = 8 * b * b;
    const T dx = static_cast<T>(dx0_), dy = static_cast<T>(dy0_), e2 = 2 * static_cast<T>(e0_);
    T u = dx - 1 - e2, v = e2 - 1 - dy, left = 2 * (dx + bsq), down = 2 * (dy + asq);
    // The run being made is the row's [first, k]; each step writes it out.
    Run* row = runs;
    i64 first = 0, k = 0;
    const i64 kmax = kmax_;
    for (;;) {
        while (v < 0) {
            *row++ = Run{first, k};
            const T steps_left = u >> kSign;
            // The sums that do not wait for the mask are made first.
            const T u_down = u - down, v_down = v + down - asq;
            u = u_down + ((bsq - left) & steps_left);
            v = v_down + (left & steps_left);
            left += (2 * bsq) & steps_left;
            down += 2 * asq;
            k -= static_cast<i64>(steps_left);
            first = k;
            if (k > kmax) return row - runs;
        }
        while (u < 0) {
            *row = Run{first, k};
            const T steps_down = v >> kSign;
            const T u_left = u + bsq - left, v_left = v + left;
            u = u_left - (down & steps_down);
            v = v_left + ((down - asq) & steps_down);
            down += (2 * asq) & steps_down;
            left += 2 * bsq;
            ++k;
            row -= static_cast<i64>(steps_down);
            first ^= (first ^ k) & static_cast<i64>(steps_down);
            if (k > kmax) return row - runs + 1 + static_cast<i64>(steps_down);
        }
        if (v >= 0) {
            *row = Run{first, k};
            return row - runs + 1;
        }
    }
}

inline EllipseQuarter::i64 EllipseQuarter::walk(Run* runs) const {
    // The error stays below 2^55 for sides up to 2^13, where 64 bits do.
    constexpr i64 kNarrowSide = i64{1} << 13;
    if (w_ <= kNarrowSide && h_ <= kNarrowSide) return walk_in<i64>(runs);
    return walk_in<i128>(runs);
}

}  // namespace raster::detail
