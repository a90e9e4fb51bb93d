#pragma once
// How every shape reaches the pixels. A shape is first an outline: for each
// row it covers, from the top down, the spans of columns it covers there.
// One filler, SpanFiller<Op>, paints them through the draw op: it clips
// each span to the surface, joins the spans of a row, so that each pixel of
// the shape is changed once whatever the op (XOR toggles it once), and keeps
// the rectangle it touched.
//
// A new shape uses it in three steps:
//
//   with_op(op, [&](auto tag) {
//       SpanFiller<decltype(tag)::value> filler(surface, color, hatch);
//       for (i64 y = max(top, filler.top()); y < min(bottom, filler.bottom()); ++y)
//           filler.fill_row(y, spans_of_row(y));     // or fill_span(y, {l, r})
//       return filler.touched();
//   });
//
// 1. Make only the rows between filler.top() and filler.bottom(), so that
//    the work is bounded by the visible part (a shape far taller than the
//    surface costs its visible rows). Columns need no care: any span,
//    however far outside, is clipped here.
// 2. Hand each row over once, with all its spans: they may overlap and come
//    in any order. A row of one span takes fill_span, which needs no sort,
//    and a run of such rows fill_rows, in one tight loop.
// 3. Return touched(): the rectangle of pixels changed, empty if none.
//
// Straight-edged outlines (a polygon, a wide pen's bands) step their edges
// with Edge and fill with EdgeList (vcl/raster/Edges.h); curved ones (an
// ellipse's rows) compute each row's span themselves and hand it over the
// same way.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "vcl/raster/Compiler.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/RasterOps.h"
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

// A row's span as a kept shape holds it for drawing: its first column
// counted from the left of the shape's box, and its length.
struct BoxRun {
    std::int32_t from;
    std::int32_t count;
};

// The GDI's 8x8 hatch patterns, one byte per row; bit n is column n. They
// repeat from the surface's origin, not from the shape. Solid is all set.
constexpr std::array<std::uint8_t, 8> hatch_rows(Hatch h) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
        const std::uint8_t horizontal = y == 3 ? 0xFF : 0;
        const std::uint8_t vertical = 1u << 4;
        const std::uint8_t fdiagonal = static_cast<std::uint8_t>(1u << y);
        const std::uint8_t bdiagonal = static_cast<std::uint8_t>(1u << (7 - y));
        switch (h) {
            case Hatch::None: rows[y] = 0xFF; break;
            case Hatch::Horizontal: rows[y] = horizontal; break;
            case Hatch::Vertical: rows[y] = vertical; break;
            case Hatch::FDiagonal: rows[y] = fdiagonal; break;
            case Hatch::BDiagonal: rows[y] = bdiagonal; break;
            case Hatch::Cross: rows[y] = horizontal | vertical; break;
            case Hatch::DiagCross: rows[y] = fdiagonal | bdiagonal; break;
        }
    }
    return rows;
}

// A free function, so that no filler's address escapes and its fields stay
// in registers.
template <DrawOp Op>
RASTER_NOINLINE void paint_hatched(Color* line, i64 l, i64 r, Color c, std::uint8_t bits) {
    for (i64 x = l; x < r; ++x)
        if (bits & (1u << (x & 7))) line[x] = apply<Op>(c, line[x]);
}

template <DrawOp Op>
class SpanFiller {
public:
    // Spans painted with `c` through Op; a hatch paints only the pixels of
    // its pattern and leaves the gaps untouched.
    SpanFiller(Surface& s, Color c, Hatch hatch = Hatch::None)
        : pixels_(s.data()), width_(s.width()), height_(s.height()), c_(c),
          hatch_(hatch == Hatch::None ? std::array<std::uint8_t, 8>{} : hatch_rows(hatch)),
          hatched_(hatch != Hatch::None), touched_l_(width_), touched_t_(height_) {}

    // The rows worth making: [top(), bottom()). Spans within the columns
    // [0, width()) need no clipping.
    i64 top() const { return 0; }
    i64 bottom() const { return height_; }
    i64 width() const { return width_; }

    // Row y (top() <= y < bottom()) with the single span sp.
    RASTER_ALWAYS_INLINE void fill_span(i64 y, Span sp) {
        const i64 l = std::max<i64>(sp.left, 0), r = std::min(sp.right, width_);
        if (r <= l) return;
        Color* line = pixels_ + y * width_;
        if (hatched_) {
            paint_hatched<Op>(line, l, r, c_, hatch_[static_cast<std::size_t>(y & 7)]);
        } else {
            paint_span<Op>(line + l, static_cast<int>(r - l), c_);
        }
        touched_l_ = std::min(touched_l_, l);
        touched_r_ = std::max(touched_r_, r);
        touched_t_ = std::min(touched_t_, y);
        touched_b_ = std::max(touched_b_, y + 1);
    }

    // Rows [first, last) (within [top(), bottom())), one span each, row y's
    // made by span_of(y) as the loop reaches it: the rows of a convex
    // stretch in one tight loop, the filler's fields held in registers.
    template <class SpanOf>
    RASTER_ALWAYS_INLINE void fill_rows(i64 first, i64 last, SpanOf&& span_of) {
        if (hatched_) {
            for (i64 y = first; y < last; ++y) fill_span(y, span_of(y));
            return;
        }
        const i64 width = width_;
        const Color c = c_;
        i64 touched_l = touched_l_, touched_r = touched_r_, lit_first = last, lit_last = first;
        Color* line = pixels_ + first * width;
        for (i64 y = first; y < last; ++y, line += width) {
            const Span sp = span_of(y);
            const i64 l = std::max<i64>(sp.left, 0), r = std::min(sp.right, width);
            if (r <= l) continue;
            paint_span<Op>(line + l, static_cast<int>(r - l), c);
            touched_l = std::min(touched_l, l);
            touched_r = std::max(touched_r, r);
            lit_first = std::min(lit_first, y);
            lit_last = y + 1;
        }
        touched_l_ = touched_l;
        touched_r_ = touched_r;
        if (lit_first < lit_last) {
            touched_t_ = std::min(touched_t_, lit_first);
            touched_b_ = std::max(touched_b_, lit_last);
        }
    }

    // Rows [first, last) as fill_rows takes them, of a shape known to lie
    // within the surface, its spans (with any others it fills on these
    // rows) reaching exactly columns [box.left, box.right) and rows [first,
    // last): nothing to clip and nothing to track row by row, so the loop
    // does what a bare loop over the spans does. An empty span paints
    // nothing.
    template <class SpanOf>
    RASTER_ALWAYS_INLINE void fill_rows_within(i64 first, i64 last, Span box, SpanOf&& span_of) {
        if (hatched_) {
            for (i64 y = first; y < last; ++y) fill_span(y, span_of(y));
            return;
        }
        const i64 width = width_;
        const Color c = c_;
        Color* line = pixels_ + first * width;
        for (i64 y = first; y < last; ++y, line += width) {
            const Span sp = span_of(y);
            paint_span<Op>(line + sp.left, static_cast<int>(sp.right - sp.left), c);
        }
        if (first >= last || box.right <= box.left) return;
        touched_l_ = std::min(touched_l_, box.left);
        touched_r_ = std::max(touched_r_, box.right);
        touched_t_ = std::min(touched_t_, first);
        touched_b_ = std::max(touched_b_, last);
    }

    // Rows first, first + 1, ... with one run each, of a kept shape
    // reaching exactly columns [box.left, box.right) and these rows, wholly
    // within the surface: each row's pixels found from the box's left on
    // its line, as a bare loop over the runs finds them.
    RASTER_ALWAYS_INLINE void fill_runs_within(i64 first, Span box, std::span<const BoxRun> runs) {
        if (runs.empty()) return;
        if (hatched_) {
            for (std::size_t i = 0; i < runs.size(); ++i)
                fill_span(first + static_cast<i64>(i), {box.left + runs[i].from, box.left + runs[i].from + runs[i].count});
            return;
        }
        const i64 width = width_;
        const Color c = c_;
        // The line moves on only to a row still to paint: past the last
        // it would point beyond the surface's pixels.
        Color* line = pixels_ + first * width + box.left;
        for (const BoxRun *r = runs.data(), *end = r + runs.size();;) {
            paint_span<Op>(line + r->from, r->count, c);
            if (++r == end) break;
            line += width;
        }
        if (box.right <= box.left) return;
        touched_l_ = std::min(touched_l_, box.left);
        touched_r_ = std::max(touched_r_, box.right);
        touched_t_ = std::min(touched_t_, first);
        touched_b_ = std::max(touched_b_, first + static_cast<i64>(runs.size()));
    }

    // Row y with all of its spans, in any order, overlapping or not (they
    // are sorted in place). Spans that meet are painted as one.
    void fill_row(i64 y, std::span<Span> spans) {
        const std::size_t n = spans.size();
        // Mostly a few spans per row, where an insertion sort beats a general one.
        if (n <= 16) {
            for (std::size_t i = 1; i < n; ++i)
                for (std::size_t j = i; j > 0 && spans[j - 1].left > spans[j].left; --j) std::swap(spans[j - 1], spans[j]);
        } else {
            std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        }
        Span run{0, 0};
        for (const Span& sp : spans) {
            if (sp.right <= sp.left) continue;
            if (run.right <= run.left || sp.left > run.right) {
                fill_span(y, run);
                run = sp;
            } else {
                run.right = std::max(run.right, sp.right);
            }
        }
        fill_span(y, run);
    }

    Rect touched() const {
        if (touched_b_ <= touched_t_) return {};
        return {static_cast<int>(touched_l_), static_cast<int>(touched_t_), static_cast<int>(touched_r_),
                static_cast<int>(touched_b_)};
    }

private:
    // The surface's own fields, copied: its pixels are written through
    // pointers the compiler cannot tell from them.
    Color* pixels_;
    i64 width_, height_;
    Color c_;
    std::array<std::uint8_t, 8> hatch_;
    bool hatched_;
    i64 touched_l_, touched_r_ = 0, touched_t_, touched_b_ = 0;
};

}  // namespace raster::detail
