// The pixel walks against plain models of their rules, over many random
// lines: every slope, direction and length, ends inside, on and beyond the
// edges, through each draw op. The walks take pixels several at a time and
// pick shortcuts for lines wholly inside; the models take none.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "vcl/raster/Painter.h"
#include "vcl/raster/RasterOps.h"
#include "vcl/raster/Surface.h"

namespace {

using raster::Color;
using raster::DrawOp;
using raster::Painter;
using raster::Point;
using raster::Surface;

constexpr Color M = 0xFFFFFF;

// A pixel through the draw op, one at a time.
Color Combine(DrawOp op, Color p, Color d) {
    return raster::detail::with_op(op, [&](auto tag) { return raster::detail::apply<decltype(tag)::value>(p, d); });
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The thin pen's rule taken literally: step i along the major axis lands on
// the minor offset d_minor * i / d_major rounded to nearest, halves to the
// smaller coordinate; the first point is drawn, the last is not.
void ModelThinLine(Surface& s, DrawOp op, Point a, Point b, Color c) {
    const std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
    const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t dM = x_major ? dx : dy, dm = x_major ? dy : dx;
    const std::int64_t count = dM < 0 ? -dM : dM;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t along = (dM > 0 ? 1 : -1) * i;
        const std::int64_t across = CeilDiv(2 * dm * i - count, 2 * count);
        const std::int64_t x = a.x + (x_major ? along : across), y = a.y + (x_major ? across : along);
        if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) continue;
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        s.set_pixel(px, py, Combine(op, c, s.pixel(px, py)));
    }
}

// A background where neighbouring pixels differ, so that a pixel changed
// in the wrong place, or twice, shows.
Surface Pattern(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, static_cast<Color>((x * 0x3D1 + y * 0x1F0B3) & M));
    return s;
}

std::string Where(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return {};
}

struct Size {
    const char* name;
    int width, height;
};

void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class ThinWalk : public testing::TestWithParam<Size> {};

// Lines from short to longer than the surface, ends anywhere from well
// outside to inside; a pen with its fourth byte set draws as without it.
TEST_P(ThinWalk, EveryLineFollowsTheRule) {
    const Size size = GetParam();
    std::mt19937 rng(1234);
    auto coord = [&](int limit) { return std::uniform_int_distribution<int>(-limit / 2, limit + limit / 2)(rng); };
    auto near = [&](int from, int spread) { return from + std::uniform_int_distribution<int>(-spread, spread)(rng); };
    const Surface start = Pattern(size.width, size.height);
    for (int n = 0; n < 3000; ++n) {
        const DrawOp op = static_cast<DrawOp>(n % 16);
        const Point a{coord(size.width), coord(size.height)};
        const int spread = n % 3 == 0 ? 3 : (n % 3 == 1 ? 12 : 2 * (size.width + size.height));
        // Every tenth line is axis-parallel and every tenth diagonal: those walks take no error term.
        Point b{near(a.x, spread), near(a.y, spread)};
        if (n % 10 == 1) b.x = a.x;
        if (n % 10 == 2) b.y = a.y;
        if (n % 10 == 3) b.y = a.y + (b.x - a.x) * (n % 20 == 3 ? 1 : -1);
        const Color pen = (n % 7 == 0 ? 0xA5000000u : 0u) | static_cast<Color>(rng() & M);
        Surface drawn = start, model = start;
        Painter p(drawn);
        p.set_draw_op(op);
        p.draw_line(a, b, 1, pen);
        ModelThinLine(model, op, a, b, pen);
        ASSERT_EQ(Where(drawn, model), "") << "line " << n << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y
                                           << ") op " << static_cast<int>(op);
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ThinWalk,
                         testing::Values(Size{"Square", 37, 37}, Size{"Wide", 97, 13}, Size{"Tall", 11, 83},
                                         Size{"OnePixel", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A thin path, such as a cursor, against its edges drawn one by one by the
// model: every op, paths wholly inside (drawn without clipping) and paths
// that leave the surface, with repeated points and closed shapes. The
// rectangle reported is the one the model's edges bound: the end points of
// every edge of non-zero length, clipped to the surface, or empty.
TEST(ThinWalk, PathIsItsEdges) {
    std::mt19937 rng(4321);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int kW = 53, kH = 41;
    const Surface start = Pattern(kW, kH);
    for (int n = 0; n < 4000; ++n) {
        const DrawOp op = static_cast<DrawOp>(n % 16);
        const bool inside = n % 5 != 0;
        std::vector<Point> points(static_cast<std::size_t>(any(2, 6)));
        for (Point& q : points) q = inside ? Point{any(0, kW - 1), any(0, kH - 1)} : Point{any(-9, kW + 8), any(-9, kH + 8)};
        if (n % 4 == 1) points.back() = points.front();
        if (n % 6 == 2) points[1] = points[0];
        if (n % 50 == 3) std::fill(points.begin(), points.end(), points[0]);
        const Color pen = static_cast<Color>(rng() & M);
        Surface drawn = start, model = start;
        Painter p(drawn);
        p.set_draw_op(op);
        const raster::Rect touched = p.draw_polyline(points, 1, pen);
        raster::Rect expected;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point a = points[i], b = points[i + 1];
            ModelThinLine(model, op, a, b, pen);
            if (a == b) continue;
            const raster::Rect edge{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
            expected = expected.united(edge.intersected(drawn.rect()));
        }
        ASSERT_EQ(Where(drawn, model), "") << "path " << n << " op " << static_cast<int>(op);
        if (inside) {
            ASSERT_EQ(touched, expected) << "path " << n;
        }
        // A path that leaves the surface may report less than its edges' bounds, never more.
        ASSERT_EQ(touched.united(expected), expected) << "path " << n;
    }
}

// A stroke of one segment, which mostly lies inside the surface and is then
// filled without clipping or buffers, against the same stroke with its first
// point repeated: one more cap on the first and a segment of no length, so
// the same pixels, filled the general way. Both change each pixel once, in
// every op, and report the same rectangle.
TEST(WideWalk, OneSegmentIsItsPathWithARepeatedPoint) {
    std::mt19937 rng(99);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int kW = 61, kH = 47;
    const Surface start = Pattern(kW, kH);
    for (int n = 0; n < 4000; ++n) {
        const DrawOp op = static_cast<DrawOp>(n % 16);
        const int width = n % 50 == 0 ? any(13, 40) : any(2, 12);
        // Ends mostly inside, some so near an edge that a cap or the body crosses it.
        const Point a{any(-3, kW + 2), any(-3, kH + 2)};
        Point b = n % 4 == 0 ? Point{any(-3, kW + 2), any(-3, kH + 2)} : Point{a.x + any(-9, 9), a.y + any(-9, 9)};
        if (n % 12 == 1) b.x = a.x;
        if (n % 12 == 2) b.y = a.y;
        if (n % 12 == 3) b = a;
        const Color pen = static_cast<Color>(rng() & M);
        Surface line = start, path = start;
        Painter pl(line), pp(path);
        pl.set_draw_op(op);
        pp.set_draw_op(op);
        const std::array<Point, 3> points{a, a, b};
        const raster::Rect by_line = pl.draw_line(a, b, width, pen);
        const raster::Rect by_path = pp.draw_polyline(points, width, pen);
        ASSERT_EQ(Where(line, path), "") << "stroke " << n << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y
                                         << ") width " << width << " op " << static_cast<int>(op);
        ASSERT_EQ(by_line, by_path) << "stroke " << n;
    }
}

// Segments reaching across the whole int range, so flat that their bodies
// reach a row beyond their caps: that row is the stroke's too, whichever
// way the stroke is drawn.
TEST(WideWalk, FarReachingSegmentKeepsTheBodyRowsBeyondItsCaps) {
    struct Case {
        Point a, b;
        int width;
    };
    const std::array<Case, 4> cases{Case{{2147483622, 50}, {80, 63}, 10}, Case{{54, 72}, {2147483637, 39}, 2},
                                    Case{{-2147483606, 15}, {18, 14}, 6}, Case{{2147483647, 3}, {67, 36}, 64}};
    const Surface start = Pattern(97, 83);
    for (const Case& c : cases) {
        for (const DrawOp op : {DrawOp::CopyPen, DrawOp::XorPen}) {
            Surface line = start, path = start;
            Painter pl(line), pp(path);
            pl.set_draw_op(op);
            pp.set_draw_op(op);
            const std::array<Point, 3> points{c.a, c.a, c.b};
            const raster::Rect by_line = pl.draw_line(c.a, c.b, c.width, 0x123456);
            const raster::Rect by_path = pp.draw_polyline(points, c.width, 0x123456);
            ASSERT_EQ(Where(line, path), "") << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ") width "
                                             << c.width << " op " << static_cast<int>(op);
            ASSERT_EQ(by_line, by_path);
        }
    }
}

// A surface's pixels carry colour bytes only, whatever colour it is given:
// the draw ops then never see, and never make, a fourth byte.
TEST(FourthByte, SurfacesClearIt) {
    Surface s(4, 3, 0xFF123456);
    EXPECT_EQ(s.pixel(3, 2), 0x123456u);
    s.resize(6, 3, 0x80ABCDEF);
    EXPECT_EQ(s.pixel(0, 0), 0x123456u);
    EXPECT_EQ(s.pixel(5, 0), 0xABCDEFu);
    s.set_pixel(1, 1, 0x01000001);
    EXPECT_EQ(s.pixel(1, 1), 0x000001u);
    s.fill(0xFFFFFFFF);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(s.pixel(x, y), M) << x << "," << y;
}

TEST(FourthByte, NoOpMakesOne) {
    for (int o = 0; o < 16; ++o) {
        Surface s(40, 8, 0x5A5A5A);
        Painter p(s);
        p.set_draw_op(static_cast<DrawOp>(o));
        p.draw_line({0, 1}, {39, 1}, 1, 0xFF0F0F33);
        p.draw_line({2, 0}, {9, 7}, 1, 0xFF0F0F33);
        p.draw_line({20, 0}, {33, 7}, 1, 0xFF0F0F33);
        p.draw_line({3, 5}, {36, 5}, 3, 0xFF0F0F33);
        p.plot(39, 7, 0xFF0F0F33);
        p.fill_rect({30, 0, 40, 3}, 0xFF0F0F33);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(s.pixel(x, y) & 0xFF000000u, 0u) << o << " " << x << "," << y;
    }
}

}  // namespace
