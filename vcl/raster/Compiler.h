#pragma once
// Every hint to the compiler that the code gives, in one place, each with
// the reason it is given. None changes what the code does: a compiler
// that knows none of them builds the same program, only laid out as it
// sees fit. They are named here rather than written at each site so that
// a compiler other than GCC or clang (MSVC) is served by its own spelling
// or by nothing.

#if defined(__GNUC__) || defined(__clang__)
#define RASTER_GNU_ATTRIBUTES 1
#else
#define RASTER_GNU_ATTRIBUTES 0
#endif

// RASTER_ALWAYS_INLINE: a small step of a pixel loop (a span's clip, an
// edge's next crossing, a block of pixels) inlined into its loop even
// where the compiler's size budget would stop, so that the loop's state
// stays in registers from pixel to pixel and row to row.
#if RASTER_GNU_ATTRIBUTES
#define RASTER_ALWAYS_INLINE [[gnu::always_inline]]
#elif defined(_MSC_VER)
#define RASTER_ALWAYS_INLINE __forceinline
#else
#define RASTER_ALWAYS_INLINE
#endif

// RASTER_NOINLINE: a rare or register-hungry path (a hatch, a row set
// aside, a cache's miss) kept out of the loop that calls it, so that the
// loop keeps its registers and its code stays small.
#if RASTER_GNU_ATTRIBUTES
#define RASTER_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define RASTER_NOINLINE __declspec(noinline)
#else
#define RASTER_NOINLINE
#endif

// RASTER_HOLD_IN_REGISTER(p): an empty statement after which the compiler
// must take p as changed, so that it keeps p whole in one register rather
// than rebuilding it from the sums it came from. GCC otherwise keeps a
// surface's pixels and a pixel set's placement apart and adds the two into
// every pixel's index: one instruction more a pixel. Without it a turn of
// the turtle (whose cursor is a pixel set) ran 6-7 % slower, pinned and
// interleaved over five runs of five; where it is no statement, the code
// is the same, one instruction a pixel longer.
#if RASTER_GNU_ATTRIBUTES
#define RASTER_HOLD_IN_REGISTER(p) asm("" : "+r"(p))
#else
#define RASTER_HOLD_IN_REGISTER(p) static_cast<void>(p)
#endif
