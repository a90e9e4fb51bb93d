// What a shape far larger than the surface allocates while it is drawn:
// bounded by the surface, not by the shape. The program counts the bytes
// it holds by replacing the global allocation functions, which is why
// these checks have a program of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "vcl/raster/Curves.h"

namespace {

#if defined(__GLIBC__)
// The bytes a block holds, as the C library counts them.
void* Take(std::size_t n) {
    return std::malloc(n);
}
void Give(void* p) {
    std::free(p);
}
std::size_t HeldBy(void* p) {
    return malloc_usable_size(p);
}
#else
// Where the C library does not tell, each block carries its size in front.
constexpr std::size_t kHeader = alignof(std::max_align_t);
void* Take(std::size_t n) {
    auto* block = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    return block + kHeader;
}
void Give(void* p) {
    if (p) std::free(static_cast<unsigned char*>(p) - kHeader);
}
std::size_t HeldBy(void* p) {
    std::size_t n = 0;
    std::memcpy(&n, static_cast<unsigned char*>(p) - kHeader, sizeof n);
    return n;
}
#endif

std::atomic<bool> counting{false};
std::atomic<long long> held{0}, most{0};

void* Noted(void* p) {
    if (p && counting.load(std::memory_order_relaxed)) {
        const long long now = held += static_cast<long long>(HeldBy(p));
        long long was = most.load();
        while (now > was && !most.compare_exchange_weak(was, now)) {
        }
    }
    return p;
}

void Forget(void* p) {
    if (p && counting.load(std::memory_order_relaxed)) held -= static_cast<long long>(HeldBy(p));
}

void* Allocate(std::size_t n) {
    void* p = Noted(Take(n ? n : 1));
    if (!p) throw std::bad_alloc();
    return p;
}

// The most bytes held at once while f runs, beyond what was held before.
template <class F>
long long PeakOf(F&& f) {
    held = 0;
    most = 0;
    counting = true;
    f();
    counting = false;
    return most.load();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Noted(Take(n ? n : 1)); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Noted(Take(n ? n : 1)); }
void operator delete(void* p) noexcept {
    Forget(p);
    Give(p);
}
void operator delete[](void* p) noexcept {
    Forget(p);
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Forget(p);
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Forget(p);
    Give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Forget(p);
    Give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Forget(p);
    Give(p);
}

namespace {

using raster::ArcKind;
using raster::DrawOp;
using raster::Surface;

struct Case {
    std::string name;
    ArcKind kind;
    int pen;
    bool filled;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HugeArcMemory : public testing::TestWithParam<Case> {};

// A box two million pixels across crossing a 545 x 441 surface (a turtle's
// window), its outline and both radii on it: the arc made whole would hold
// tens of megabytes. A wide pen's stroke is kept apart from the brush in a
// mask of the surface's rows, which may take as much as the surface.
TEST_P(HugeArcMemory, StaysWithinWhatTheSurfaceHolds) {
    const Case& c = GetParam();
    Surface s(545, 441, 0xFFFFFF);
    const raster::ShapeStyle style{true, c.pen, 0x0000FF, c.filled, 0x00FF00, raster::Hatch::None};
    const raster::Rect box{-1000000 + 272, 147, 1000000 + 272, 2000147};
    raster::Rect touched;
    const long long peak = PeakOf([&] {
        touched = raster::draw_arc(s, DrawOp::XorPen, c.kind, box, {272 + 181, 0}, {272 - 181, 0}, style);
    });
    EXPECT_FALSE(touched.empty());
    const long long surface = 545LL * 441 * 4;
    const long long bound = 64 * 1024 + (c.pen > 1 && c.filled ? surface : 0);
    EXPECT_LT(peak, bound) << "held at most " << peak << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HugeArcMemory,
                         testing::Values(Case{"ArcThin", ArcKind::Arc, 1, false}, Case{"ArcWide", ArcKind::Arc, 7, false},
                                         Case{"ChordThin", ArcKind::Chord, 1, true}, Case{"ChordWide", ArcKind::Chord, 7, true},
                                         Case{"PieThin", ArcKind::Pie, 0, true}, Case{"PieWide", ArcKind::Pie, 7, true},
                                         Case{"PieWideClearBrush", ArcKind::Pie, 7, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// A pen of any int's width on a curved shape in a huge box: the fuzzed
// cases that once asked for gigabytes. A pen wider than the widest curve
// pen strokes as that one, so what it holds stays bounded too.
struct WidePenCase {
    std::string name;
    int pen;
};
void PrintTo(const WidePenCase& c, std::ostream* os) { *os << c.name; }

class WidestCurvePen : public testing::TestWithParam<WidePenCase> {};

TEST_P(WidestCurvePen, HoldsLittleAndDrawsAsTheWidestCurvePen) {
    const int pen = GetParam().pen;
    const auto draw = [](Surface& s, int width) {
        const raster::ShapeStyle style{true, width, 0x0000FF, true, 0x00FF00, raster::Hatch::None};
        raster::draw_ellipse(s, DrawOp::XorPen, {8, 1073741825, 20, 3}, style);
        raster::draw_round_rect(s, DrawOp::CopyPen, {-5, -1000000000, 30, 1000000000}, 9, 1000000, style);
        raster::draw_arc(s, DrawOp::XorPen, ArcKind::Arc, {36, 2, -1, INT_MIN}, {0, 0}, {5, 5}, style);
        raster::draw_arc(s, DrawOp::CopyPen, ArcKind::Pie, {-1000000000, -3, 1000000000, 1000000000}, {40, 0}, {-40, 0},
                         style);
    };
    Surface s(37, 16, 0xFFFFFF);
    const long long peak = PeakOf([&] { draw(s, pen); });
    EXPECT_LT(peak, 4LL * 1024 * 1024) << "held at most " << peak << " bytes";
    Surface widest(37, 16, 0xFFFFFF);
    draw(widest, raster::kWidestCurvePen);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) ASSERT_EQ(s.pixel(x, y), widest.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Widths, WidestCurvePen,
                         testing::Values(WidePenCase{"JustWider", raster::kWidestCurvePen + 1},
                                         WidePenCase{"Fuzzed", 1644101648}, WidePenCase{"IntMax", INT_MAX}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
