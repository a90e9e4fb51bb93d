// The rules of the raster core that the GDI reference cannot show: far
// ends beyond its 32-bit arithmetic, the draw operations, blits, and the
// rectangles each call reports as touched.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/raster/Painter.h"
#include "vcl/raster/RasterOps.h"
#include "vcl/raster/Surface.h"

namespace {

using raster::Color;
using raster::DrawOp;
using raster::Hatch;
using raster::Painter;
using raster::Point;
using raster::Rect;
using raster::Surface;

// White is also what a Surface made without a colour is expected to hold, so Lit can take it as
// the default background. Red sits in the lowest byte, as in a GDI COLORREF.
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0x0000FF;

// The pixels of `s` that are not `background`.
std::vector<Point> Lit(const Surface& s, Color background = kWhite) {
    // The points come row by row from the top, and from left to right within a row. Expected lists
    // are compared as vectors and must follow the same order.
    std::vector<Point> lit;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background) lit.push_back({x, y});
    return lit;
}

// The smallest rectangle holding every pixel where `a` and `b` differ.
Rect Difference(const Surface& a, const Surface& b) {
    // Starts empty and grows by one-pixel rectangles, so equal surfaces give an empty result. Only
    // the extent of `a` is walked, so both surfaces must have the same size.
    Rect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r = r.united({x, y, x + 1, y + 1});
    return r;
}

// An empty inner rectangle counts as covered wherever it lies, because a call that changes nothing
// has nothing to report.
bool Covers(const Rect& outer, const Rect& inner) {
    return inner.empty() || outer.intersected(inner) == inner;
}

// The expected points must be in the order Lit gives them; an empty list stands for a line that
// misses the surface.
struct FarLine {
    const char* name;
    Point from, to;
    int width;
    std::vector<Point> expected;
};

// This and the two helpers below list their points by growing y, then x, to match Lit, whichever
// way the line itself is drawn.
std::vector<Point> Diagonal(int n) {
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) pts.push_back({i, i});
    return pts;
}

std::vector<Point> Column(int x, int n) {
    std::vector<Point> pts;
    for (int y = 0; y < n; ++y) pts.push_back({x, y});
    return pts;
}

std::vector<Point> Row(int y, int n) {
    std::vector<Point> pts;
    for (int x = 0; x < n; ++x) pts.push_back({x, y});
    return pts;
}

// The instantiated suite is named Lines/FarEnds, so the plain tests named FarEnds further down
// form a suite apart and do not clash with this fixture.
class FarEnds : public testing::TestWithParam<FarLine> {};

// Ends at the limits of the coordinate range: the line is drawn exactly
// where it crosses the surface, and only that part costs any work.
TEST_P(FarEnds, DrawTheVisiblePartExactly) {
    const FarLine& c = GetParam();
    Surface s(8, 8);
    Painter p(s);
    const Rect touched = p.draw_line(c.from, c.to, c.width, kRed);
    EXPECT_EQ(Lit(s), c.expected);
    // The reported rectangle may be larger than the change but must not miss a changed pixel, nor
    // reach outside the surface. The fresh Surface stands for the state before the call.
    EXPECT_TRUE(Covers(touched, Difference(s, Surface(8, 8))));
    EXPECT_TRUE(Covers(s.rect(), touched));
}

// The full range spans 2^32 - 1, more than an int holds. In NearTie, y at x = 0 is about
// 3.50000000023, so the pixel is in row 4; arithmetic that lost the last digits would see a tie.
// OutsideDiagonal follows y = x + 9: it enters the rows at x = -9 and is already at y = 9 when it
// reaches column 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, FarEnds,
    testing::Values(FarLine{"Horizontal", {INT_MIN, 5}, {INT_MAX, 5}, 1, Row(5, 8)},
                    FarLine{"Vertical", {5, INT_MAX}, {5, INT_MIN}, 1, Column(5, 8)},
                    FarLine{"Diagonal", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 1, Diagonal(8)},
                    FarLine{"DiagonalBack", {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, 0, Diagonal(8)},
                    // y = 3 + (x + 2^30) / (2^31 - 1) passes just below the middle of rows 3 and 4.
                    FarLine{"NearTie", {-1073741824, 3}, {1073741823, 4}, 1, Row(4, 8)},
                    FarLine{"Outside", {INT_MIN, -1}, {INT_MAX, -1}, 1, {}},
                    FarLine{"OutsideDiagonal", {INT_MIN, INT_MIN + 9}, {INT_MAX - 9, INT_MAX}, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The visible part of a wide stroke does not depend on how far beyond the
// surface its ends lie.
TEST(FarEnds, WidePenAcrossTheWholeRange) {
    // Both lines run along the same diagonal, so only the distance of their ends differs. The two
    // single pixels rule out agreement by both surfaces being blank or full: (7,0) is about 4.9
    // from the diagonal, beyond half of the widest pen, and (7,7) lies on it.
    for (int w : {2, 3, 6}) {
        Surface far(8, 8), near(8, 8);
        Painter(far).draw_line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, w, kRed);
        Painter(near).draw_line({-100, -100}, {100, 100}, w, kRed);
        EXPECT_TRUE(Difference(far, near).empty()) << w;
        EXPECT_EQ(far.pixel(7, 0), kWhite) << w;
        EXPECT_EQ(far.pixel(7, 7), kRed) << w;
    }
}

TEST(FarEnds, HugePenCoversTheSurfaceOnce) {
    Surface s(16, 16, 0x00FF00);
    Painter p(s);
    p.set_draw_op(DrawOp::XorPen);
    // The pen is far wider than the surface, so the first segment alone covers it. Each pixel must
    // go from 0x00FF00 to 0x00FFFF; one toggled twice would be back at 0x00FF00 and be found by
    // Lit. The line after it toggles everything once more and so restores the surface.
    const std::array<Point, 3> path{Point{3, 3}, Point{INT_MAX, 4}, Point{-5, INT_MIN}};
    const Rect touched = p.draw_polyline(path, 100000, kRed);
    EXPECT_EQ(touched, s.rect());
    EXPECT_TRUE(Lit(s, 0x00FF00 ^ kRed).empty());
    p.draw_line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, INT_MAX, kRed);
    EXPECT_TRUE(Lit(s, 0x00FF00).empty());
}

// What an operation makes of pen and pixel by the GDI's own encoding of
// it: the operation's number (its R2_ code less one) is its truth table,
// bit 2p + d giving the result for pen bit p and pixel bit d.
Color ByTruthTable(DrawOp op, Color pen, Color pixel) {
    // XorPen is 6, binary 0110: bits 1 and 2 are set, so the result is 1 just where pen and pixel
    // differ. CopyPen is 12, binary 1100: the result is 1 where the pen bit is, whatever the pixel
    // holds.
    const unsigned table = static_cast<unsigned>(op);
    Color out = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned p = (pen >> bit) & 1, d = (pixel >> bit) & 1;
        out |= static_cast<Color>((table >> (2 * p + d)) & 1) << bit;
    }
    return out;
}

class DrawOps : public testing::TestWithParam<DrawOp> {};

// Pen 0x0F0F33 on pixel 0x3355F0, through each of the sixteen operations:
// the definitions every drawing loop is instantiated with, and a line and
// a pixel drawn through them.
TEST_P(DrawOps, CombinePenAndPixel) {
    // Each byte of this pair holds all four combinations of a pen bit and a pixel bit, for example
    // 0x0F against 0x33 in the top byte. Every entry of the truth table is therefore exercised in
    // every channel.
    constexpr Color pen = 0x0F0F33, pixel = 0x3355F0;
    const Color expected = ByTruthTable(GetParam(), pen, pixel);
    // with_op turns the run-time operation into a type whose value is a constant, which apply
    // needs as its template argument.
    raster::detail::with_op(GetParam(), [&](auto tag) {
        EXPECT_EQ(raster::detail::apply<decltype(tag)::value>(pen, pixel), expected);
    });
    Surface s(6, 3, pixel);
    Painter p(s);
    p.set_draw_op(GetParam());
    // The line leaves out its last point and covers x = 0 to 4; plot supplies x = 5. Were the end
    // drawn by both, operations such as XOR would act on it twice and give another value.
    p.draw_line({0, 1}, {5, 1}, 1, pen);
    p.plot(5, 1, pen);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(s.pixel(x, 1), expected) << x;
    EXPECT_EQ(s.pixel(0, 0), pixel);
}

// The casts rely on the operations being numbered 0 to 15 without gaps, the same numbering
// ByTruthTable reads as truth tables.
std::vector<DrawOp> AllOps() {
    std::vector<DrawOp> ops;
    for (int i = 0; i < 16; ++i) ops.push_back(static_cast<DrawOp>(i));
    return ops;
}

// The names are looked up by the operation's number, so their order must follow the values of
// DrawOp.
std::string OpName(const testing::TestParamInfo<DrawOp>& info) {
    static constexpr const char* kNames[] = {"Black",   "NotMergePen", "MaskNotPen", "NotCopyPen",
                                             "MaskPenNot", "Not",      "XorPen",     "NotMaskPen",
                                             "MaskPen", "NotXorPen",   "Nop",        "MergeNotPen",
                                             "CopyPen", "MergePenNot", "MergePen",   "White"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Sixteen, DrawOps, testing::ValuesIn(AllOps()), OpName);

TEST(Polyline, WideXorChangesEachPixelOnceAndTwiceRestores) {
    Surface s(40, 40, 0x123456);
    const Surface before = s;
    Painter p(s);
    p.set_draw_op(DrawOp::XorPen);
    // Doubling back over itself: every pixel of the shape still toggles once.
    const std::array<Point, 5> path{Point{5, 5}, Point{34, 30}, Point{5, 30}, Point{34, 5}, Point{5, 5}};
    // The first draw turns the shape's pixels into 0xEDCBA9 and the second, with the same path and
    // width, turns them back. Each width thus starts from the unchanged surface, and the ASSERT
    // stops the test before leftovers could confuse the next one.
    for (int w = 2; w <= 9; ++w) {
        p.draw_polyline(path, w, 0xFFFFFF);
        for (const Point& q : Lit(s, 0x123456)) ASSERT_EQ(s.pixel(q.x, q.y), 0x123456u ^ 0xFFFFFFu) << w;
        p.draw_polyline(path, w, 0xFFFFFF);
        ASSERT_TRUE(Lit(s, 0x123456).empty()) << w;
    }
    EXPECT_TRUE(Difference(s, before).empty());
}

TEST(Polyline, FewerThanTwoPointsDrawNothing) {
    Surface s(8, 8);
    Painter p(s);
    const std::array<Point, 1> one{Point{3, 3}};
    // Without a second point there is no segment, so neither a thin nor a wide pen may leave a
    // dot, and the reported rectangle is empty.
    for (int w : {1, 4}) {
        EXPECT_TRUE(p.draw_polyline({}, w, kRed).empty());
        EXPECT_TRUE(p.draw_polyline(one, w, kRed).empty());
    }
    EXPECT_TRUE(Lit(s).empty());
}

// The expected rectangle serves twice: as the return value and as the exact set of filled pixels.
struct FillCase {
    const char* name;
    Rect rect;
    Rect expected;
};

class FillRect : public testing::TestWithParam<FillCase> {};

TEST_P(FillRect, FillsTheClippedRectangle) {
    Surface s(10, 10);
    Painter p(s);
    p.set_draw_op(DrawOp::XorPen);  // the brush ignores the pen's operation
    EXPECT_EQ(p.fill_rect(GetParam().rect, kRed), GetParam().expected);
    // Had the pen's XOR been applied to the white surface, the filled pixels would hold 0xFFFF00
    // and not kRed.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s.pixel(x, y), GetParam().expected.contains(x, y) ? kRed : kWhite) << x << "," << y;
}

// An inverted rectangle keeps the edge given first and leaves out the second: from 8 towards 2 it
// fills columns 3 to 8, hence {3, 4, 9, 8}. In InvertedAtTheLimits that step of one from INT_MAX
// does not fit an int, yet the clipped result must still be the whole surface.
INSTANTIATE_TEST_SUITE_P(
    Rects, FillRect,
    testing::Values(FillCase{"Inside", {2, 3, 7, 5}, {2, 3, 7, 5}},
                    FillCase{"Overlapping", {-4, 6, 30, 300}, {0, 6, 10, 10}},
                    FillCase{"Everything", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 10, 10}},
                    FillCase{"Empty", {4, 4, 4, 8}, {}},
                    FillCase{"Outside", {10, 0, 20, 10}, {}},
                    FillCase{"Inverted", {8, 7, 2, 3}, {3, 4, 9, 8}},
                    FillCase{"InvertedAtTheLimits", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {0, 0, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillRect, HatchesAlignToTheSurfaceNotTheRectangle) {
    for (Hatch h : {Hatch::Horizontal, Hatch::Vertical, Hatch::FDiagonal, Hatch::BDiagonal, Hatch::Cross,
                    Hatch::DiagCross}) {
        Surface whole(24, 24), pieces(24, 24);
        Painter(whole).fill_rect({0, 0, 24, 24}, kRed, h);
        // The three pieces tile the surface without overlap. Their corners at 5 and 11 are no
        // multiples of the 8-pixel pattern, so a hatch counted from each rectangle's corner would
        // not match the whole.
        Painter pp(pieces);
        pp.fill_rect({0, 0, 5, 24}, kRed, h);
        pp.fill_rect({5, 0, 24, 11}, kRed, h);
        pp.fill_rect({5, 11, 24, 24}, kRed, h);
        EXPECT_TRUE(Difference(whole, pieces).empty()) << static_cast<int>(h);
        EXPECT_FALSE(Lit(whole).empty());
        EXPECT_EQ(Lit(whole).size() % 9, 0u);  // a whole number of 8x8 tiles, 24 = 3 x 8
    }
}

struct BlitCase {
    const char* name;
    Point dest;
};

class Blit : public testing::TestWithParam<BlitCase> {};

TEST_P(Blit, CopiesTheOverlapPixelForPixel) {
    // The colours run from 0x01 to 0x47, with no two alike and none equal to the destination's
    // 0xABCDEF, so a copy that is off by a row or column shows.
    Surface src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.set_pixel(x, y, static_cast<Color>(y * 16 + x + 1));
    Surface dst(9, 6, 0xABCDEF);
    const Point d = GetParam().dest;
    const Rect touched = Painter(dst).blit(src, d);
    Rect expected;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The subtraction is done in 64 bits because x - INT_MIN, needed for FarNegative, does
            // not fit an int.
            const std::int64_t sx = std::int64_t{x} - d.x, sy = std::int64_t{y} - d.y;
            const bool inside = sx >= 0 && sx < 7 && sy >= 0 && sy < 5;
            EXPECT_EQ(dst.pixel(x, y), inside ? src.pixel(static_cast<int>(sx), static_cast<int>(sy)) : 0xABCDEFu)
                << x << "," << y;
            if (inside) expected = expected.united({x, y, x + 1, y + 1});
        }
    }
    // Unlike for lines, the report must be exactly the overlap, and empty where there is none.
    EXPECT_EQ(touched, expected);
}

// Beyond and Above miss by the least possible: column 9 is the first past the right edge, and five
// rows placed at -5 end at row -1. LeftTop starts reading at column 3, row 2 of the source.
INSTANTIATE_TEST_SUITE_P(Offsets, Blit,
                         testing::Values(BlitCase{"Origin", {0, 0}}, BlitCase{"Inside", {1, 1}},
                                         BlitCase{"RightBottom", {5, 3}}, BlitCase{"LeftTop", {-3, -2}},
                                         BlitCase{"Beyond", {9, 0}}, BlitCase{"Above", {0, -5}},
                                         BlitCase{"FarNegative", {INT_MIN, INT_MIN}},
                                         BlitCase{"FarPositive", {INT_MAX, INT_MAX}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blit, OntoItselfCopiesTheOriginalPixels) {
    Surface s(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) s.set_pixel(x, y, static_cast<Color>(y * 6 + x));
    const Surface original = s;
    // Source and destination overlap, so a plain copy from the top down would read pixels it had
    // already written. Pixel (4,2) must get the original (2,1), which is 8; after row 1 was
    // overwritten it would get 0.
    Painter(s).blit(s, {2, 1});
    for (int y = 1; y < 6; ++y)
        for (int x = 2; x < 6; ++x) EXPECT_EQ(s.pixel(x, y), original.pixel(x - 2, y - 1)) << x << "," << y;
}

TEST(Surface, ReadsOutsideGiveInvalidColor) {
    Surface s(3, 2, 0x010203);
    // The right and bottom edges are exclusive: x = 3 and y = 2 are already outside a 3 by 2
    // surface, while (2,1) is its last pixel. In a default Surface even (0,0) is outside.
    for (Point q : {Point{-1, 0}, Point{0, -1}, Point{3, 0}, Point{0, 2}, Point{INT_MIN, INT_MAX}})
        EXPECT_EQ(s.pixel(q.x, q.y), raster::kInvalidColor);
    EXPECT_EQ(s.pixel(2, 1), 0x010203u);
    EXPECT_EQ(Surface().pixel(0, 0), raster::kInvalidColor);
}

TEST(Surface, ResizeKeepsTheOverlapAndFillsTheRest) {
    Surface s(3, 2, 0x111111);
    s.set_pixel(2, 1, 0x222222);
    // Width and height grow together, so the old corner (2,1) must keep its place while the new
    // column 3 and the new row 2 take the fill colour.
    s.resize(4, 3, 0x333333);
    EXPECT_EQ(s.pixel(2, 1), 0x222222u);
    EXPECT_EQ(s.pixel(0, 0), 0x111111u);
    EXPECT_EQ(s.pixel(3, 0), 0x333333u);
    EXPECT_EQ(s.pixel(0, 2), 0x333333u);
    // A negative width counts as 0, which leaves no pixel to read whatever the height.
    s.resize(-5, 7);
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.pixel(0, 0), raster::kInvalidColor);
}

TEST(Touched, EveryCallReportsWhatItChanged) {
    Surface s(20, 20, 0x404040);
    Painter p(s);
    // With XOR and a pen that is not zero, each single pass over a pixel changes it, even where an
    // earlier line ran. A copying pen would leave pixels that already have its colour equal, and
    // Difference would not see them.
    p.set_draw_op(DrawOp::XorPen);
    for (int w : {0, 1, 2, 5}) {
        for (auto [a, b] : {std::pair{Point{-3, 4}, Point{25, 9}}, std::pair{Point{10, 10}, Point{10, 10}},
                            std::pair{Point{19, -2}, Point{2, 22}}}) {
            // The surface keeps what earlier calls drew, so the state is copied anew and only this
            // call's change is compared.
            const Surface before = s;
            const Rect touched = p.draw_line(a, b, w, 0x0000FF);
            EXPECT_TRUE(Covers(touched, Difference(s, before))) << w;
            EXPECT_TRUE(Covers(s.rect(), touched)) << w;
        }
    }
}

// A thin path is its segments drawn one after another, whether it lies
// wholly inside the surface or crosses its edge; repeated points add nothing.
TEST(Polyline, ThinPathIsItsSegmentsOneByOne) {
    const std::vector<std::vector<Point>> paths{
        {{10, 4}, {22, 16}, {-2, 16}, {10, 4}},   // a cursor crossing the left edge
        {{10, 4}, {22, 16}, {2, 16}, {10, 4}},    // the same wholly inside
        {{3, 3}, {3, 3}, {20, 3}, {20, 3}, {20, 20}, {3, 21}},
        {{29, 0}, {0, 29}, {29, 29}, {0, 0}},
        {{5, 5}, {5, 5}},
    };
    for (DrawOp op : {DrawOp::CopyPen, DrawOp::XorPen}) {
        for (const auto& path : paths) {
            Surface whole(30, 30, 0x404040), pieces(30, 30, 0x404040);
            Painter a(whole), b(pieces);
            a.set_draw_op(op);
            b.set_draw_op(op);
            const Rect touched = a.draw_polyline(path, 1, 0x00FF00);
            Rect expected;
            // Each segment leaves out its last point, which the next one draws as its first, so
            // joints are not toggled twice under XOR. The path's report must equal the union of
            // the segments' reports exactly.
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                expected = expected.united(b.draw_line(path[i], path[i + 1], 1, 0x00FF00));
            EXPECT_EQ(touched, expected);
            EXPECT_TRUE(Difference(whole, pieces).empty());
        }
    }
}

// Runs of every length up to a few blocks of the span loops, in each
// direction: horizontal and vertical thin lines and the fill all change
// exactly their own pixels.
TEST(Spans, EveryLengthChangesExactlyItsPixels) {
    for (int n = 1; n <= 40; ++n) {
        for (DrawOp op : {DrawOp::CopyPen, DrawOp::XorPen}) {
            for (int dir : {1, -1}) {
                Surface s(48, 48, 0x404040);
                Painter p(s);
                p.set_draw_op(op);
                // Going backwards starts at 3 + n, so both directions end within the surface: the
                // farthest pixel is 43 of 47.
                const int from = dir > 0 ? 3 : 3 + n;
                p.draw_line({from, 7}, {from + dir * n, 7}, 1, 0x0000FF);
                p.draw_line({9, from}, {9, from + dir * n}, 1, 0x0000FF);
                const Color lit = op == DrawOp::XorPen ? 0x404040u ^ 0x0000FFu : 0x0000FFu;
                // The first point is drawn and the last left out.
                auto on = [&](int along) {
                    // For n = 1 the forward line is pixel 3 alone, while the backward one, from 4
                    // to 3, is pixel 4 alone.
                    return dir > 0 ? along >= 3 && along < 3 + n : along > 3 && along <= 3 + n;
                };
                for (int y = 0; y < 48; ++y) {
                    for (int x = 0; x < 48; ++x) {
                        const bool row = y == 7 && on(x), column = x == 9 && on(y);
                        // The two lines meet at (9,7) once n is large enough for both to reach it.
                        // XOR toggles that pixel twice and gives back 0x404040, while CopyPen
                        // leaves it lit.
                        const bool crossed = row && column && op == DrawOp::XorPen;
                        const Color want = crossed ? 0x404040u : (row || column ? lit : 0x404040u);
                        ASSERT_EQ(s.pixel(x, y), want) << n << " " << dir << " " << x << "," << y;
                    }
                }
            }
        }
        // The fill is one row high with an untouched row on either side, so a run that spills over
        // its ends or into a neighbouring row is caught.
        Surface s(48, 3, 0x404040);
        EXPECT_EQ(Painter(s).fill_rect({5, 1, 5 + n, 2}, 0x0000FF), (Rect{5, 1, 5 + n, 2}));
        for (int x = 0; x < 48; ++x)
            for (int y = 0; y < 3; ++y)
                ASSERT_EQ(s.pixel(x, y), y == 1 && x >= 5 && x < 5 + n ? 0x0000FFu : 0x404040u) << n << " " << x;
    }
}

}  // namespace
