// The blitter's loops: the only code of the core compiled once per draw
// op. Each entry point chooses the op's loop once and runs it over all the
// spans it was handed.
#include "vcl/raster/Blitter.h"

#include <algorithm>
#include <climits>

#include "vcl/raster/RasterOps.h"

namespace raster::detail {

namespace {

// The GDI's 8x8 hatch patterns, one byte per row; bit n is column n. They
// repeat from the surface's origin, not from the shape.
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

using Target = Blitter::Target;

void touch(Target& t, i64 l, i64 r, i64 top, i64 bottom) {
    t.touched_l = std::min(t.touched_l, l);
    t.touched_r = std::max(t.touched_r, r);
    t.touched_t = std::min(t.touched_t, top);
    t.touched_b = std::max(t.touched_b, bottom);
}

// One span of row y, clipped; solid or hatched.
template <DrawOp Op>
void paint_clipped(Target& t, i64 y, Span sp) {
    const i64 l = std::max<i64>(sp.left, 0), r = std::min(sp.right, t.width);
    if (r <= l) return;
    Color* line = t.pixels + y * t.width;
    if (t.hatched) {
        const std::uint8_t bits = t.hatch[static_cast<std::size_t>(y & 7)];
        for (i64 x = l; x < r; ++x)
            if (bits & (1u << (x & 7))) line[x] = apply<Op>(t.c, line[x]);
    } else {
        paint_span<Op>(line + l, r - l, t.c);
    }
    touch(t, l, r, y, y + 1);
}

template <DrawOp Op>
void row_of(Target& t, i64 y, std::span<Span> spans) {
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
            paint_clipped<Op>(t, y, run);
            run = sp;
        } else {
            run.right = std::max(run.right, sp.right);
        }
    }
    paint_clipped<Op>(t, y, run);
}

// Whether every span covers the whole width.
bool whole_rows(std::span<const Span> spans, i64 width) {
    return std::all_of(spans.begin(), spans.end(), [width](Span sp) { return sp.left == 0 && sp.right == width; });
}

// A set of rows: where the columns its spans reach lie within the
// surface's, a loop that does what a bare loop over the spans does, and
// the changed rectangle from those columns and the rows it painted;
// otherwise each span clipped.
template <DrawOp Op>
void rows_of(Target& t, i64 first, std::span<const Span> spans, i64 l, i64 r) {
    const std::size_t n = spans.size();
    if (l > r) return;
    if (t.hatched || l < 0 || r > t.width) {
        for (std::size_t i = 0; i < n; ++i) paint_clipped<Op>(t, first + static_cast<i64>(i), spans[i]);
        return;
    }
    const i64 width = t.width;
    const Color c = t.c;
    Color* line = t.pixels + first * width;
    if (l == 0 && r == width && whole_rows(spans, width)) {
        // Whole rows lie end to end: one run over all of them (a clear of
        // the surface), with no row's start and end to handle.
        paint_span<Op>(line, static_cast<i64>(n) * width, c);
        touch(t, l, r, first, first + static_cast<i64>(n));
        return;
    }
    std::size_t lit_first = n, lit_last = 0;
    for (std::size_t i = 0; i < n; ++i, line += width) {
        const Span sp = spans[i];
        if (sp.right <= sp.left) continue;
        paint_span<Op>(line + sp.left, sp.right - sp.left, c);
        lit_first = std::min(lit_first, i);
        lit_last = i + 1;
    }
    touch(t, l, r, first + static_cast<i64>(lit_first), first + static_cast<i64>(lit_last));
}

}  // namespace

Blitter::Blitter(Surface& s, DrawOp op, Color c, Hatch hatch)
    : op_(op), width_(s.width()), height_(s.height()),
      target_{s.data(), s.width(), c, hatch == Hatch::None ? std::array<std::uint8_t, 8>{} : hatch_rows(hatch),
              hatch != Hatch::None, s.width(), 0, s.height(), 0} {}

void Blitter::row(i64 y, std::span<Span> spans) {
    with_op(op_, [&](auto tag) { row_of<decltype(tag)::value>(target_, y, spans); });
}

void Blitter::rows(const RowSet& set) {
    with_op(op_, [&](auto tag) { rows_of<decltype(tag)::value>(target_, set.first_, set.spans(), set.left_, set.right_); });
}

bool overwrites(DrawOp op) {
    return with_op(op, [](auto tag) { return kOverwrites<decltype(tag)::value>; });
}

Rect Blitter::touched() const {
    if (target_.touched_b <= target_.touched_t) return {};
    return {static_cast<int>(target_.touched_l), static_cast<int>(target_.touched_t),
            static_cast<int>(target_.touched_r), static_cast<int>(target_.touched_b)};
}

}  // namespace raster::detail
