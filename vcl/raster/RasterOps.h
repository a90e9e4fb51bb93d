#pragma once
// The sixteen binary raster operations as compile-time functions, so that
// each drawing loop is instantiated once per operation and the per-pixel
// work is a single expression.
#include <algorithm>
#include <cstddef>
#include <type_traits>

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

// Runs of pixels go in blocks of a fixed length: a loop with a constant
// count is vectorised even where the compiler's cost model leaves a loop
// of unknown length scalar (GCC at -O2). Long runs take wide blocks, the
// short ones of a wide pen's rows narrow ones, and the few pixels left
// over follow one by one.
inline constexpr std::ptrdiff_t kWideBlock = 16;
inline constexpr std::ptrdiff_t kNarrowBlock = 4;

template <class F>
inline void for_each_pixel(Color* first, std::ptrdiff_t count, F&& f) {
    for (; count >= kWideBlock; count -= kWideBlock, first += kWideBlock)
        for (std::ptrdiff_t i = 0; i < kWideBlock; ++i) first[i] = f(first[i]);
    for (; count >= kNarrowBlock; count -= kNarrowBlock, first += kNarrowBlock)
        for (std::ptrdiff_t i = 0; i < kNarrowBlock; ++i) first[i] = f(first[i]);
    for (std::ptrdiff_t i = 0; i < count; ++i) first[i] = f(first[i]);
}

inline void fill_pixels(Color* first, std::ptrdiff_t count, Color c) {
    for_each_pixel(first, count, [c](Color) { return c; });
}

template <DrawOp Op>
inline void paint_span(Color* first, int count, Color c) {
    if constexpr (Op == DrawOp::CopyPen) {
        fill_pixels(first, count, c & kColorMask);
    } else {
        for_each_pixel(first, count, [c](Color d) { return apply<Op>(c, d); });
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

// Exact integer division rounding down / up, for the wide intermediate
// products that coordinates near the ends of the int range produce.
using i128 = __int128;
constexpr i128 floor_div(i128 a, i128 b) {
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
constexpr i128 ceil_div(i128 a, i128 b) {
    return -floor_div(-a, b);
}

}  // namespace raster::detail
