#pragma once
// The curved shapes of the canvas, drawn as the GDI draws them: outlined
// with the pen and filled with the brush, both through the draw op.
//
// A box is given by two corners either way round; its right column and
// bottom row stay out. A thin pen (width 0 or 1) walks the outline pixel
// by pixel and the brush fills the shape up to and under it; a wide pen
// strokes the same outline round-capped, and the brush fills only what the
// stroke leaves inside. The work is bounded by the rows of the surface the
// shape crosses, however large its box.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Painter.h"

namespace raster {

struct ShapeStyle {
    // A clear pen draws no outline.
    bool outlined = true;
    int pen_width = 1;
    Color pen = 0;
    // A clear brush fills nothing.
    bool filled = true;
    Color brush = 0x00FFFFFFu;
    Hatch hatch = Hatch::None;
};

enum class ArcKind { Arc, Chord, Pie };

// A wide pen strokes a curved outline along every row of it within the
// pen's width of the surface, and holds those rows while it does, so a
// pen wider than this (far wider than any screen) strokes a curved shape
// as one this wide: time and memory stay bounded for any width.
inline constexpr int kWidestCurvePen = 1 << 14;

// The ellipse inscribed in the box.
Rect draw_ellipse(Surface& s, DrawOp op, Rect box, const ShapeStyle& style);
// The box with its corners rounded as quarters of a corner_w x corner_h
// ellipse (each at most the box's size).
Rect draw_round_rect(Surface& s, DrawOp op, Rect box, int corner_w, int corner_h, const ShapeStyle& style);
// The part of the ellipse's outline anticlockwise from its point on the
// ray from the centre through `start` to the one on the ray through `end`
// (the whole outline when they meet): alone (Arc, pen only), closed by a
// straight line (Chord) or by the two radii (Pie), and filled.
Rect draw_arc(Surface& s, DrawOp op, ArcKind kind, Rect box, Point start, Point end, const ShapeStyle& style);

namespace detail {

inline ShapeStyle curve_style(const ShapeStyle& style) {
    ShapeStyle bounded = style;
    bounded.pen_width = std::min(style.pen_width, kWidestCurvePen);
    return bounded;
}

// A box of whole pixels: columns [left, left + w), rows [top, top + h).
struct Box {
    i64 left = 0, top = 0, w = 0, h = 0;
    static Box between(Rect corners);
};

// The pixels a wide pen strokes along a closed path, kept for the rows of
// the surface [top, bottom), so that a brush can fill around them.
class StrokeMask {
public:
    StrokeMask(const Surface& s, i64 top, i64 bottom, std::span<const Point> path, int width);

    // The parts of span sp on row y (top <= y < bottom) that the stroke
    // leaves, through the filler.
    template <class Filler>
    void fill_outside(Filler& filler, i64 y, Span sp) const {
        const i64 l = std::max<i64>(sp.left, 0), r = std::min<i64>(sp.right, mask_.width());
        const Color* row = mask_.scanline(static_cast<int>(y - top_));
        for (i64 x = l; x < r;) {
            while (x < r && row[x]) ++x;
            const i64 start = x;
            while (x < r && !row[x]) ++x;
            if (x > start) filler.row(y, Span{start, x});
        }
    }

private:
    i64 top_;
    Surface mask_;
};

// A filler with the blitter's entry points that passes on only what a
// stroke leaves of each span.
class OutsideStroke {
public:
    OutsideStroke(Blitter& filler, const StrokeMask& mask) : filler_(filler), mask_(mask) {}
    i64 top() const { return filler_.top(); }
    i64 bottom() const { return filler_.bottom(); }
    void row(i64 y, Span sp) { mask_.fill_outside(filler_, y, sp); }
    void row(i64 y, std::span<Span> spans) {
        for (const Span& sp : spans) row(y, sp);
    }
    void rows(const RowSet& set) {
        const std::span<const Span> spans = set.spans();
        for (std::size_t i = 0; i < spans.size(); ++i) row(set.first() + static_cast<i64>(i), spans[i]);
    }

private:
    Blitter& filler_;
    const StrokeMask& mask_;
};

// Draws a shape outlined by the polyline through `path` and filled by
// `fill(filler)`, which hands the inside to a blitter row by row within
// [filler.top(), filler.bottom()) and never beyond the rows [first, last):
// the brush first, then a thin pen segment by segment or a wide one as one
// stroke, the brush kept off a wide stroke.
template <class Fill>
Rect draw_outlined(Surface& s, DrawOp op, std::span<const Point> path, const ShapeStyle& style, i64 first, i64 last,
                   Fill&& fill) {
    Rect touched;
    if (style.filled) {
        const i64 top = std::max<i64>(first, 0), bottom = std::min<i64>(last, s.height());
        std::optional<StrokeMask> mask;
        if (style.outlined && style.pen_width > 1 && top < bottom) mask.emplace(s, top, bottom, path, style.pen_width);
        Blitter filler(s, op, style.brush, style.hatch);
        if (mask) {
            OutsideStroke outside(filler, *mask);
            fill(outside);
        } else {
            fill(filler);
        }
        touched = filler.touched();
    }
    if (!style.outlined) return touched;
    Painter painter(s);
    painter.set_draw_op(op);
    return touched.united(painter.draw_polyline(path, style.pen_width, style.pen));
}


}  // namespace detail

}  // namespace raster
