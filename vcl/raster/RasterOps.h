#pragma once
// The sixteen binary raster operations as compile-time functions, so that
// each drawing loop is instantiated once per operation and the per-pixel
// work is a single expression.
#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "vcl/raster/Compiler.h"
#include "vcl/raster/Int128.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Surface.h"

namespace raster::detail {

// Only the colour bytes take part. A pixel's fourth byte is zero (see
// Surface), so each operation clears the pen's instead: that is one term
// for a whole run, and a pixel costs the bare operation on it.
template <DrawOp Op>
constexpr Color apply(Color p, Color d) {
    if constexpr (Op == DrawOp::Black) return 0;
    else if constexpr (Op == DrawOp::NotMergePen) return (~p & kColorMask) & ~d;
    else if constexpr (Op == DrawOp::MaskNotPen) return (~p & kColorMask) & d;
    else if constexpr (Op == DrawOp::NotCopyPen) return ~p & kColorMask;
    else if constexpr (Op == DrawOp::MaskPenNot) return (p & kColorMask) & ~d;
    else if constexpr (Op == DrawOp::Not) return d ^ kColorMask;
    else if constexpr (Op == DrawOp::XorPen) return (p & kColorMask) ^ d;
    else if constexpr (Op == DrawOp::NotMaskPen) return (p & d) ^ kColorMask;
    else if constexpr (Op == DrawOp::MaskPen) return (p & kColorMask) & d;
    else if constexpr (Op == DrawOp::NotXorPen) return (~p & kColorMask) ^ d;
    else if constexpr (Op == DrawOp::Nop) return d;
    else if constexpr (Op == DrawOp::MergeNotPen) return (~p & kColorMask) | d;
    else if constexpr (Op == DrawOp::CopyPen) return p & kColorMask;
    else if constexpr (Op == DrawOp::MergePenNot) return (p & kColorMask) | (d ^ kColorMask);
    else if constexpr (Op == DrawOp::MergePen) return (p & kColorMask) | d;
    else return kColorMask;
}

// Whether changing a pixel twice leaves it as changing it once does; the
// operations work bit by bit, so the four pairs of pen and pixel bits in
// the low nibble of these two values cover every case.
template <DrawOp Op>
constexpr bool kRepeatable = [] {
    constexpr Color pen = 0x3, pixel = 0x5;
    return ((apply<Op>(pen, apply<Op>(pen, pixel)) ^ apply<Op>(pen, pixel)) & 0xF) == 0;
}();

// Whether the pixel's old value plays no part, so that of two paintings of
// one pixel only the last shows: the same two values' pairs, against the
// pixel's bits flipped.
template <DrawOp Op>
constexpr bool kOverwrites = [] {
    constexpr Color pen = 0x3, pixel = 0x5;
    return ((apply<Op>(pen, pixel) ^ apply<Op>(pen, ~pixel)) & 0xF) == 0;
}();

// Runs of pixels go in blocks of a fixed length: a loop with a constant
// count is vectorised even where the compiler's cost model leaves a loop
// of unknown length scalar (GCC at -O2). Long runs take wide blocks, the
// short ones of a wide pen's rows narrow ones, and the few pixels left
// over follow one by one.
inline constexpr std::ptrdiff_t kWideBlock = 16;
inline constexpr std::ptrdiff_t kNarrowBlock = 4;

template <std::ptrdiff_t N, class F>
RASTER_ALWAYS_INLINE inline void pixel_block(Color* first, F& f) {
    for (std::ptrdiff_t i = 0; i < N; ++i) first[i] = f(first[i]);
}

// f is applied to each pixel of the run. Where `Repeatable` (a pixel changed
// twice ends as changed once), a run of at least one block ends in a block
// that reaches back over pixels already done, and short runs are a few
// blocks, or pixels, that overlap: no pixel is left over to take one by
// one, and a run of up to 16 pixels takes no loop at all. f is taken by
// value: a caller's f, reached by reference where this is not inlined,
// might be one of the pixels written as far as the compiler knows, and
// every block would read its colour back from memory.
template <bool Repeatable = false, class F>
inline void for_each_pixel(Color* first, std::ptrdiff_t count, F f) {
    if constexpr (Repeatable) {
        if (count >= kWideBlock) {
            for (; count > kWideBlock; count -= kWideBlock, first += kWideBlock) pixel_block<kWideBlock>(first, f);
            pixel_block<kWideBlock>(first + count - kWideBlock, f);
            return;
        }
        if (count >= kNarrowBlock) {
            pixel_block<kNarrowBlock>(first, f);
            pixel_block<kNarrowBlock>(first + count - kNarrowBlock, f);
            if (count > 2 * kNarrowBlock) {
                pixel_block<kNarrowBlock>(first + kNarrowBlock, f);
                pixel_block<kNarrowBlock>(first + count - 2 * kNarrowBlock, f);
            }
            return;
        }
        // One to three pixels: the first, the last and the middle one.
        if (count > 0) {
            first[0] = f(first[0]);
            first[count - 1] = f(first[count - 1]);
            first[count / 2] = f(first[count / 2]);
        }
        return;
    } else {
        for (; count >= kWideBlock; count -= kWideBlock, first += kWideBlock) pixel_block<kWideBlock>(first, f);
        for (; count >= kNarrowBlock; count -= kNarrowBlock, first += kNarrowBlock) pixel_block<kNarrowBlock>(first, f);
    }
    for (std::ptrdiff_t i = 0; i < count; ++i) first[i] = f(first[i]);
}

inline void fill_pixels(Color* first, std::ptrdiff_t count, Color c) {
    for_each_pixel<true>(first, count, [c](Color) { return c; });
}

template <DrawOp Op>
inline void paint_span(Color* first, std::ptrdiff_t count, Color c) {
    if constexpr (Op == DrawOp::CopyPen) {
        fill_pixels(first, count, c & kColorMask);
    } else {
        for_each_pixel<kRepeatable<Op>>(first, count, [c](Color d) { return apply<Op>(c, d); });
    }
}

// Calls f(std::integral_constant<DrawOp, op>{}) for the run-time `op`.
template <class F>
decltype(auto) with_op(DrawOp op, F&& f) {
    using enum DrawOp;
    switch (op) {
        case Black: return f(std::integral_constant<DrawOp, Black>{});
        case NotMergePen: return f(std::integral_constant<DrawOp, NotMergePen>{});
        case MaskNotPen: return f(std::integral_constant<DrawOp, MaskNotPen>{});
        case NotCopyPen: return f(std::integral_constant<DrawOp, NotCopyPen>{});
        case MaskPenNot: return f(std::integral_constant<DrawOp, MaskPenNot>{});
        case Not: return f(std::integral_constant<DrawOp, Not>{});
        case XorPen: return f(std::integral_constant<DrawOp, XorPen>{});
        case NotMaskPen: return f(std::integral_constant<DrawOp, NotMaskPen>{});
        case MaskPen: return f(std::integral_constant<DrawOp, MaskPen>{});
        case NotXorPen: return f(std::integral_constant<DrawOp, NotXorPen>{});
        case Nop: return f(std::integral_constant<DrawOp, Nop>{});
        case MergeNotPen: return f(std::integral_constant<DrawOp, MergeNotPen>{});
        case MergePenNot: return f(std::integral_constant<DrawOp, MergePenNot>{});
        case MergePen: return f(std::integral_constant<DrawOp, MergePen>{});
        case White: return f(std::integral_constant<DrawOp, White>{});
        case CopyPen: break;
    }
    return f(std::integral_constant<DrawOp, CopyPen>{});
}

}  // namespace raster::detail
