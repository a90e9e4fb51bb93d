#pragma once
// Straight edges, and the polygon made of them, as rows of spans for a
// blitter (vcl/raster/Blitter.h).
//
// The one sampling convention of every straight-edged outline: row y is
// sampled at y, and an edge crosses it at ceil(x). A span reaches from one
// crossing (in) to the next (out), so a pixel belongs to the shape when its
// centre lies inside, or on a left or top edge; pixels on a right or bottom
// edge stay out. The GDI fills polygons and the bodies of wide strokes so.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Compiler.h"
#include "vcl/raster/InPlace.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Int128.h"

namespace raster::detail {

// Where an edge crosses row after row: x = ceil(exact crossing), and how
// far that lies beyond the exact one, excess = (x - exact) * dy in [0, dy),
// so a row costs no test for the rounding. Only what the stepping needs,
// so that it stays in registers from row to row.
struct Crossing {
    i64 x = 0, excess = 0, dq = 0, drem = 0, dy = 1;

    // The next row's crossing; the borrow as a select, a chain of three
    // operations from row to row.
    RASTER_ALWAYS_INLINE void advance() {
        const i64 less = excess - drem;
        const bool borrow = less < 0;
        excess = borrow ? less + dy : less;
        x += dq + borrow;
    }

    // The crossing n >= 0 rows on, found without stepping there: the exact
    // crossing moves by dq + drem / dy a row.
    i64 ahead(i64 n) const {
        constexpr i64 kNarrow = i64{1} << 31;
        if (n < kNarrow && drem < kNarrow) {
            const i64 beyond = n * drem - excess;
            return x + n * dq + (beyond > 0 ? (beyond + dy - 1) / dy : 0);
        }
        const i128 beyond = static_cast<i128>(n) * drem - excess;
        return x + n * dq + static_cast<i64>(ceil_div(beyond, dy));
    }
};

// An edge from its upper end (x1, top) down to the row `bottom`, active on
// rows [top, bottom).
struct Edge {
    i64 top = 0, bottom = 0;
    i64 x1 = 0, dx = 0, dy = 1;  // dy > 0
    // +1 for an edge drawn downwards, -1 upwards: its part in a winding number.
    int direction = 1;

    // The edge from a to b; it is active on no row when horizontal.
    static Edge between(i64 ax, i64 ay, i64 bx, i64 by) {
        Edge e;
        e.direction = ay < by ? 1 : -1;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        e.top = ay;
        e.bottom = by;
        e.x1 = ax;
        e.dx = bx - ax;
        e.dy = by > ay ? by - ay : 1;
        return e;
    }

    // The crossing on `row` (top <= row), to be stepped on from there.
    Crossing crossing(i64 row) const {
        Crossing c;
        c.dy = dy;
        c.dq = dx / dy - (dx % dy < 0 ? 1 : 0);
        c.drem = dx - c.dq * dy;
        const i64 rows = row - top;
        i64 q, rem;
        // Edges on the surface mostly fit in 32 bits, where the product
        // needs no 128-bit division.
        constexpr i64 kNarrow = i64{1} << 31;
        if (dx > -kNarrow && dx < kNarrow && rows >= 0 && rows < kNarrow) {
            const i64 num = dx * rows;
            q = num / dy - (num % dy < 0 ? 1 : 0);
            rem = num - q * dy;
        } else {
            const i128 num = static_cast<i128>(dx) * rows;
            q = static_cast<i64>(floor_div(num, dy));
            rem = static_cast<i64>(num - static_cast<i128>(q) * dy);
        }
        c.x = x1 + q + (rem > 0 ? 1 : 0);
        c.excess = rem > 0 ? dy - rem : 0;
        return c;
    }
};

// The two crossings of a band of rows, stepped on: the span between.
RASTER_ALWAYS_INLINE inline Span span_between(Crossing& a, Crossing& b) {
    const i64 xa = a.x, xb = b.x;
    a.advance();
    b.advance();
    return xa < xb ? Span{xa, xb} : Span{xb, xa};
}

// Rows [first, last) between the crossings a and b, stepped on.
template <class Filler>
RASTER_ALWAYS_INLINE inline void fill_between(Filler& filler, i64 first, i64 last, Crossing& a, Crossing& b) {
    fill_rows(filler, first, last, [&](i64) { return span_between(a, b); });
}

// A closed polygon, its last point joined back to the first, as rows of
// spans for a blitter.
class EdgeList {
public:
    explicit EdgeList(std::span<const Point> points);

    // Every row of the polygon within the filler's rows, through the filler:
    // the work is bounded by the visible rows and the edges that cross them.
    template <class Filler>
    void fill(Filler& filler, FillMode mode) {
        const i64 first = std::max(top_, filler.top()), last = std::min(bottom_, filler.bottom());
        if (first >= last) return;
        std::size_t next = 0;
        active_.clear();
        for (i64 row = first; row < last;) {
            // Edges join and leave only at the rows of their ends: between
            // two such rows the active edges stay, and only step on.
            for (; next < edges_.size() && edges_[next].top <= row; ++next) {
                if (edges_[next].bottom <= row) continue;  // ended above the first row
                active_.emplace_back(edges_[next], row);
            }
            active_.erase_if([row](const Active& e) { return e.bottom <= row; });
            i64 change = next < edges_.size() ? edges_[next].top : last;
            for (const Active& e : active_) change = std::min(change, e.bottom);
            change = std::min(change, last);
            if (active_.size() == 2) {
                // A convex stretch: one span a row, its crossings and the
                // filler's state in registers.
                Crossing a = active_[0].at, b = active_[1].at;
                fill_between(filler, row, change, a, b);
                row = change;
                active_[0].at = a;
                active_[1].at = b;
                continue;
            }
            for (; row < change; ++row) {
                fill_row(filler, row, mode);
                for (Active& e : active_) e.at.advance();
            }
        }
    }

private:
    // The spans between the crossings that enter and leave the inside come
    // out in order and apart, so each goes to the filler as it is.
    template <class Filler>
    void fill_row(Filler& filler, i64 row, FillMode mode) {
        // Crossings left to right; an insertion sort, as active edges move
        // little from row to row. Where many pass each other (a zigzag of
        // thousands of edges) it stops after a number of swaps linear in
        // theirs and sorts them outright, so no row costs more than n log n.
        const bool sorted = [&] {
            std::size_t budget = 4 * active_.size();
            for (std::size_t i = 1; i < active_.size(); ++i)
                for (std::size_t j = i; j > 0 && active_[j - 1].at.x > active_[j].at.x; --j) {
                    if (budget-- == 0) return false;
                    std::swap(active_[j - 1], active_[j]);
                }
            return true;
        }();
        if (!sorted)
            std::sort(active_.begin(), active_.end(), [](const Active& a, const Active& b) { return a.at.x < b.at.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < active_.size(); ++i) {
            winding += mode == FillMode::Alternate ? 1 : active_[i].direction;
            const bool inside = mode == FillMode::Alternate ? (winding & 1) != 0 : winding != 0;
            if (inside && active_[i].at.x < active_[i + 1].at.x) filler.row(row, Span{active_[i].at.x, active_[i + 1].at.x});
        }
    }

    // An edge the rows have reached, with its crossing on the current row.
    struct Active {
        // Built in place, so that no copy of the crossing is read back
        // before its parts are written.
        Active(const Edge& e, i64 row) : at(e.crossing(row)), bottom(e.bottom), direction(e.direction) {}
        Crossing at;
        i64 bottom;
        int direction;
    };

    // A polygon of a few points, as most are, keeps its edges in place
    // and allocates nothing; a larger one takes the rest from the heap.
    static constexpr std::size_t kEdgesInPlace = 16;
    InPlaceVector<Edge, kEdgesInPlace> edges_;  // by their top row
    InPlaceVector<Active, kEdgesInPlace> active_;
    i64 top_ = 0, bottom_ = 0;
};

}  // namespace raster::detail
