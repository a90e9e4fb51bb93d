// The polygon filler against a plain model of its rule over many random
// polygons (a pixel is in when its centre is, or lies on a left or top
// edge; alternate counts crossings, winding sums their directions), and
// the cases the GDI reference cannot show: coordinates far beyond its
// arithmetic and the time a huge polygon takes.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "vcl/raster/Edges.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Surface.h"

namespace {

using raster::Color;
using raster::DrawOp;
using raster::FillMode;
using raster::Painter;
using raster::Point;
using raster::Rect;
using raster::Surface;

constexpr Color kRed = 0x0000FF;

// The winding number of the outline round the pixel centre (x, y), counting
// an edge when the centre lies on its row range [top, bottom) and strictly
// right of its crossing, or on it (crossings round up).
int Winding(const std::vector<Point>& pts, std::int64_t x, std::int64_t y, bool alternate) {
    int count = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y == b.y) continue;
        const int dir = a.y < b.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        // Crossing ceil(ax + (bx - ax) * (y - ay) / (by - ay)) <= x.
        // x >= ceil(a.x + num / den), that is (x - a.x) * den >= num.
        const __int128 num = static_cast<__int128>(std::int64_t{b.x} - a.x) * (y - a.y);
        const __int128 den = std::int64_t{b.y} - a.y;
        if ((x - a.x) * den >= num) count += alternate ? 1 : dir;
    }
    return count;
}

Surface Model(int w, int h, const std::vector<Point>& pts, FillMode mode, DrawOp op, Color background) {
    Surface s(w, h, background);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int n = Winding(pts, x, y, mode == FillMode::Alternate);
            const bool in = mode == FillMode::Alternate ? (n & 1) != 0 : n != 0;
            if (in) s.set_pixel(x, y, op == DrawOp::XorPen ? background ^ kRed : kRed);
        }
    return s;
}

std::string Where(const Surface& a, const Surface& b) {
    std::string out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) out += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return out;
}

// The smallest rectangle holding every pixel that differs from `background`.
Rect Changed(const Surface& s, Color background) {
    Rect r;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background) r = r.united({x, y, x + 1, y + 1});
    return r;
}

// Polygons within the surface (filled with no clipping) and polygons
// crossing its border.
TEST(Polygon, RandomPolygonsFollowTheRuleInBothModes) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> count(3, 9);
    for (const auto& [low, high] : {std::pair{0, 20}, std::pair{-6, 26}}) {
        std::uniform_int_distribution<int> coord(low, high);
        for (int n = 0; n < 400; ++n) {
            std::vector<Point> pts(static_cast<std::size_t>(count(rng)));
            for (Point& p : pts) p = {coord(rng), coord(rng)};
            for (FillMode mode : {FillMode::Alternate, FillMode::Winding})
                for (DrawOp op : {DrawOp::CopyPen, DrawOp::XorPen}) {
                    Surface s(20, 20, 0x336699);
                    Painter p(s);
                    p.set_draw_op(op);
                    const Rect touched = p.fill_polygon(pts, mode, kRed);
                    const Surface model = Model(20, 20, pts, mode, op, 0x336699);
                    ASSERT_EQ(Where(s, model), "") << "polygon " << n << " mode " << static_cast<int>(mode);
                    EXPECT_EQ(touched, Changed(s, 0x336699)) << "polygon " << n;
                }
        }
    }
}

// A crossing found some rows on is the one stepping there reaches, for
// edges of every slope, as steep and as flat as coordinates allow.
TEST(Polygon, CrossingsAheadAreWhereStepsLead) {
    using raster::detail::Edge;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> small(-40, 40), any(INT_MIN, INT_MAX), rows(0, 60);
    for (int n = 0; n < 2000; ++n) {
        const bool wide = n % 2 == 1;
        // Every fourth edge more than 2^31 rows tall.
        const bool tall = n % 4 == 3;
        const Point a{wide ? any(rng) : small(rng), small(rng) + (tall ? INT_MIN + 100 : 0)};
        const Point b{wide ? any(rng) : small(rng), a.y + 1 + rows(rng) + (tall ? INT_MAX : 0)};
        const Edge e = Edge::between(a.x, a.y, b.x, b.y);
        const std::int64_t from = a.y + rows(rng) % (std::int64_t{b.y} - a.y);
        raster::detail::Crossing c = e.crossing(from);
        for (std::int64_t k = 0; from + k < std::min<std::int64_t>(b.y, from + 80); ++k, c.advance())
            ASSERT_EQ(e.crossing(from).ahead(k), c.x) << n << " row " << from + k;
        const std::int64_t last = std::int64_t{b.y} - 1;
        EXPECT_EQ(e.crossing(from).ahead(last - from), e.crossing(last).x) << n;
    }
}

// Hundreds of edges crossing each row in every order: the crossings sort
// however far they move from row to row.
TEST(Polygon, ManyCrossingEdgesFollowTheRuleInBothModes) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-4, 24);
    for (const std::size_t count : {40u, 400u, 1000u}) {
        std::vector<Point> pts(count);
        for (Point& p : pts) p = {coord(rng), coord(rng)};
        for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
            Surface s(20, 20, 0x336699);
            Painter(s).fill_polygon(pts, mode, kRed);
            ASSERT_EQ(Where(s, Model(20, 20, pts, mode, DrawOp::CopyPen, 0x336699)), "")
                << count << " points, mode " << static_cast<int>(mode);
        }
    }
}

TEST(Polygon, WindingFillsWhatAlternateLeavesOpen) {
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    const std::array<Point, 5> star{Point{10, 1}, Point{16, 19}, Point{1, 7}, Point{19, 7}, Point{4, 19}};
    Surface alternate(20, 20), winding(20, 20);
    Painter(alternate).fill_polygon(star, FillMode::Alternate, kRed);
    Painter(winding).fill_polygon(star, FillMode::Winding, kRed);
    EXPECT_EQ(alternate.pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(winding.pixel(10, 10), kRed);
    EXPECT_EQ(alternate.pixel(10, 4), kRed);
}

TEST(Polygon, FewerThanThreePointsOrNoAreaFillNothing) {
    Surface s(8, 8);
    Painter p(s);
    const std::array<Point, 2> two{Point{1, 1}, Point{6, 6}};
    const std::array<Point, 3> flat{Point{1, 3}, Point{6, 3}, Point{3, 3}};
    const std::array<Point, 3> line{Point{1, 1}, Point{6, 6}, Point{3, 3}};
    EXPECT_TRUE(p.fill_polygon(two, FillMode::Alternate, kRed).empty());
    EXPECT_TRUE(p.fill_polygon(flat, FillMode::Winding, kRed).empty());
    EXPECT_TRUE(p.fill_polygon(line, FillMode::Winding, kRed).empty());
    EXPECT_TRUE(p.fill_polygon({}, FillMode::Winding, kRed).empty());
}

// Vertices across the whole int range, beyond the reference's arithmetic.
TEST(Polygon, FarVerticesFillTheVisiblePartExactly) {
    const std::vector<Point> far{Point{INT_MIN, INT_MIN}, Point{INT_MAX, INT_MIN + 2}, Point{INT_MAX, INT_MAX},
                                 Point{-3, INT_MAX}};
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        Surface s(16, 16);
        const Rect touched = Painter(s).fill_polygon(far, mode, kRed);
        EXPECT_EQ(Where(s, Model(16, 16, far, mode, DrawOp::CopyPen, 0xFFFFFF)), "");
        EXPECT_EQ(touched, s.rect());
    }
}

}  // namespace
