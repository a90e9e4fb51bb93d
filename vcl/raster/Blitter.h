#pragma once
// How every shape reaches the pixels, in two halves.
//
// A shape makes rows: for each row it covers, from the top down, the spans
// of columns it covers there. It knows nothing of the draw op, the hatch
// or the surface's edges, so its code is compiled once, whatever the op.
//
// One blitter paints them. It owns all that the op touches: it clips each
// span to the surface, joins the spans of a row, so that each pixel of the
// shape is changed once whatever the op (XOR toggles it once), paints a
// hatch's pattern, takes a loop with no clipping where a set of rows lies
// wholly on the surface, and keeps the rectangle it changed. It has two
// entry points:
//
//   row(y, spans)     one row with all of its spans, in any order (or a
//                     single span), for the odd rows: a polygon's crossing
//                     edges, a cap beside a stroke's body;
//   rows(set)         a RowSet: rows first, first + 1, ..., one span each,
//                     for the long runs of rows most shapes are made of,
//                     painted in one loop chosen once for the op.
//
// A RowSet finds the columns its spans reach as it is filled, so that the
// blitter knows at once whether the rows lie on the surface; fill_rows()
// below gathers rows a shape makes one at a time into sets.
// A new shape:
//
//   Blitter blit(surface, op, colour, hatch);
//   fill_rows(blit, max(top, blit.top()), min(bottom, blit.bottom()),
//             [&](i64 y) { return span_of_row(y); });
//   return blit.touched();
//
// 1. Make only the rows between blit.top() and blit.bottom(), so that the
//    work is bounded by the visible part (a shape far taller than the
//    surface costs its visible rows). Columns need no care: any span,
//    however far outside, is clipped here.
// 2. Hand each row over once, with all its spans: they may overlap and come
//    in any order.
// 3. Return touched(): the rectangle of pixels changed, empty if none.
//
// Straight-edged outlines (a polygon, a wide pen's bands) step their edges
// with Edge and fill with EdgeList (vcl/raster/Edges.h); curved ones (an
// ellipse's rows) compute each row's span themselves and hand it over the
// same way. A filler of another kind (one that keeps a brush off a wide
// stroke, vcl/raster/Curves.h) offers the same entry points.
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

#include "vcl/raster/Compiler.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Surface.h"

namespace raster::detail {

using i64 = std::int64_t;

// Columns [left, right) of one row; empty when right <= left. 64 bits, so
// that outlines reaching far beyond the surface need no care. Left
// uninitialised by default, so that rows of them cost nothing to set up.
struct Span {
    i64 left;
    i64 right;
};

class Blitter;

// Up to kRows rows of one span each, from row first() down, with the
// columns their spans reach.
class RowSet {
public:
    static constexpr std::size_t kRows = 64;

    // Rows first .. first + n - 1 (n <= kRows), row y's span made by
    // span_of(y); an empty span paints nothing. The reach is worked out
    // in the loop's own registers: kept in the set's fields, it would be
    // read back after each span stored, as far as the compiler knows.
    template <class SpanOf>
    RASTER_ALWAYS_INLINE void fill(i64 first, std::size_t n, SpanOf&& span_of) {
        i64 l = INT64_MAX, r = INT64_MIN;
        for (std::size_t i = 0; i < n; ++i) {
            const Span sp = span_of(first + static_cast<i64>(i));
            spans_[i] = sp;
            const bool lit = sp.right > sp.left;
            l = std::min(l, lit ? sp.left : l);
            r = std::max(r, lit ? sp.right : r);
        }
        first_ = first;
        n_ = n;
        left_ = l;
        right_ = r;
    }
    i64 first() const { return first_; }
    std::span<const Span> spans() const { return {spans_.data(), n_}; }

private:
    friend class Blitter;
    i64 first_ = 0;
    std::size_t n_ = 0;
    // The columns the non-empty spans reach; left_ > right_ when none.
    i64 left_ = INT64_MAX, right_ = INT64_MIN;
    std::array<Span, kRows> spans_;
};

class Blitter {
public:
    // Spans painted with `c` through `op`; a hatch paints only the pixels
    // of its pattern and leaves the gaps untouched.
    Blitter(Surface& s, DrawOp op, Color c, Hatch hatch = Hatch::None);

    // The rows worth making: [top(), bottom()). Spans within the columns
    // [0, width()) need no clipping.
    i64 top() const { return 0; }
    i64 bottom() const { return height_; }
    i64 width() const { return width_; }

    // Row y (top() <= y < bottom()) with all of its spans, in any order,
    // overlapping or not (they are sorted in place); spans that meet are
    // painted as one.
    void row(i64 y, std::span<Span> spans);
    void row(i64 y, Span sp) { row(y, std::span<Span>(&sp, 1)); }
    // The set's rows (within [top(), bottom())).
    void rows(const RowSet& set);

    Rect touched() const;

    // What the op's loops read and update, in one place they take by
    // reference; public only so that those loops can be free functions.
    struct Target {
        Color* pixels;
        i64 width;
        Color c;
        // Bit n of byte y & 7: column n's pixel is painted on row y.
        std::array<std::uint8_t, 8> hatch;
        bool hatched;
        i64 touched_l, touched_r, touched_t, touched_b;
    };

private:
    DrawOp op_;
    i64 width_, height_;
    Target target_;
};

// Whether through `op` a pixel shows only its last painting (the pixel's
// old value plays no part), so that a shape may paint each pixel once with
// the last of the colours it would have been painted with.
bool overwrites(DrawOp op);

// Rows [first, last) of one span each, row y's made by span_of(y) as the
// rows come, handed to `filler` (a Blitter, or a filler offering its entry
// points) in sets: the shape's loop and the op's each stay tight.
template <class Filler, class SpanOf>
RASTER_ALWAYS_INLINE inline void fill_rows(Filler& filler, i64 first, i64 last, SpanOf&& span_of) {
    RowSet set;
    for (i64 y = first; y < last;) {
        const i64 n = std::min(static_cast<i64>(RowSet::kRows), last - y);
        set.fill(y, static_cast<std::size_t>(n), span_of);
        filler.rows(set);
        y += n;
    }
}

}  // namespace raster::detail
