// Pixel sets against the paths they stand for: over many random short
// paths (thin and wide pens up to 20, paths folding back on themselves,
// inside the surface, across its edges and beyond them) and every draw op,
// writing the set at a path's first point changes the same pixels to the
// same values as drawing the path, and the rectangle it returns holds every
// pixel it changed.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vcl/raster/Painter.h"
#include "vcl/raster/PixelSet.h"
#include "vcl/raster/Surface.h"

namespace {

using raster::Color;
using raster::DrawOp;
using raster::Painter;
using raster::PixelSet;
using raster::Point;
using raster::Rect;
using raster::Surface;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Neighbouring pixels differ, so a pixel changed in the wrong place or the
// wrong number of times shows.
Surface Pattern() {
    Surface s(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) s.set_pixel(x, y, static_cast<Color>((x * 0x3D1 + y * 0x1F0B3) & 0xFFFFFF));
    return s;
}

// A path of 2 to 8 points within 20 pixels of its first, which lies
// anywhere from beyond the surface's edges to inside it; one path in four
// goes back the way it came.
std::vector<Point> RandomPath(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Point> path{{pick(-30, kWidth + 30), pick(-30, kHeight + 30)}};
    const int count = pick(2, 5);
    while (path.size() < static_cast<std::size_t>(count))
        path.push_back({path[0].x + pick(-20, 20), path[0].y + pick(-20, 20)});
    if (pick(0, 3) == 0)
        for (int i = count - 2; i >= 0 && path.size() < PixelSet::kMaxPoints; --i) path.push_back(path[i]);
    return path;
}

std::string Describe(const std::vector<Point>& path, int width) {
    std::string s = "width " + std::to_string(width) + ":";
    for (const Point& p : path) s += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

class PixelSetOps : public testing::TestWithParam<DrawOp> {};

TEST_P(PixelSetOps, ChangeWhatThePathChanges) {
    const DrawOp op = GetParam();
    std::mt19937 rng(20 + static_cast<unsigned>(op));
    const Surface start = Pattern();
    for (int n = 0; n < 2500; ++n) {
        const std::vector<Point> path = RandomPath(rng);
        const int width = n % 21;
        const Color pen = static_cast<Color>(rng() & 0xFFFFFF);
        ASSERT_TRUE(PixelSet::Fits(path, width)) << Describe(path, width);

        Surface drawn = start, written = start;
        Painter painter(drawn);
        painter.set_draw_op(op);
        painter.draw_polyline(path, width, pen);
        const std::shared_ptr<const PixelSet> pixels = raster::MakePixelSet(path, width);
        ASSERT_NE(pixels, nullptr);
        const Rect touched = pixels->draw(written, op, path[0], pen);

        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(written.pixel(x, y), drawn.pixel(x, y)) << Describe(path, width) << " at " << x << "," << y;
                if (written.pixel(x, y) != start.pixel(x, y)) {
                    ASSERT_TRUE(touched.contains(x, y)) << Describe(path, width) << " at " << x << "," << y;
                }
            }
        }
    }
}

// Written at many starts in one call (inside, across the edges, beyond
// them, and twice at one place), a set changes the pixels that drawing the
// path moved to each start in turn changes, and returns a rectangle that
// holds every pixel it changed.
TEST_P(PixelSetOps, ManyStartsChangeWhatThePathMovedToEachChanges) {
    const DrawOp op = GetParam();
    std::mt19937 rng(40 + static_cast<unsigned>(op));
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const Surface start = Pattern();
    for (int n = 0; n < 200; ++n) {
        const std::vector<Point> path = RandomPath(rng);
        const int width = n % 21;
        const Color pen = static_cast<Color>(rng() & 0xFFFFFF);
        const std::shared_ptr<const PixelSet> pixels = raster::MakePixelSet(path, width);
        ASSERT_NE(pixels, nullptr);
        std::vector<Point> starts;
        for (int i = pick(0, 12); i > 0; --i) starts.push_back({pick(-30, kWidth + 30), pick(-30, kHeight + 30)});
        if (!starts.empty()) starts.push_back(starts[0]);

        Surface written = start, drawn = start;
        const Rect touched = pixels->draw(written, op, starts, pen);
        Painter painter(drawn);
        painter.set_draw_op(op);
        for (const Point& at : starts) {
            std::vector<Point> moved = path;
            for (Point& p : moved) p = {p.x - path[0].x + at.x, p.y - path[0].y + at.y};
            painter.draw_polyline(moved, width, pen);
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(written.pixel(x, y), drawn.pixel(x, y)) << Describe(path, width) << " at " << x << "," << y;
                if (written.pixel(x, y) != start.pixel(x, y)) {
                    ASSERT_TRUE(touched.contains(x, y)) << Describe(path, width) << " at " << x << "," << y;
                }
            }
        }
    }
}

std::string OpName(const testing::TestParamInfo<DrawOp>& info) {
    static const std::array<const char*, 16> names = {
        "Black", "NotMergePen", "MaskNotPen", "NotCopyPen", "MaskPenNot", "Not",   "XorPen", "NotMaskPen",
        "MaskPen", "NotXorPen", "Nop",      "MergeNotPen", "CopyPen", "MergePenNot", "MergePen", "White"};
    return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(
    Ops, PixelSetOps,
    testing::Values(DrawOp::Black, DrawOp::NotMergePen, DrawOp::MaskNotPen, DrawOp::NotCopyPen, DrawOp::MaskPenNot,
                    DrawOp::Not, DrawOp::XorPen, DrawOp::NotMaskPen, DrawOp::MaskPen, DrawOp::NotXorPen, DrawOp::Nop,
                    DrawOp::MergeNotPen, DrawOp::CopyPen, DrawOp::MergePenNot, DrawOp::MergePen, DrawOp::White),
    OpName);

// A set is made for short paths only: paths too long, too far-reaching
// or too wide get none. Made for a shape, it is the set of that shape
// anywhere: the same shape elsewhere, or in a pen 0 or 1 wide, changes the
// same pixels moved with it; another shape or width changes others.
TEST(MakePixelSet, IsMadeForShortPathsAndStandsForTheirShape) {
    const std::array<Point, 4> cursor{{{10, 10}, {18, 20}, {2, 20}, {10, 10}}};
    const std::array<Point, 4> moved{{{-500, 7}, {-492, 17}, {-508, 17}, {-500, 7}}};
    const std::array<Point, 4> other{{{10, 10}, {19, 20}, {2, 20}, {10, 10}}};
    const auto thin = raster::MakePixelSet(cursor, 0);
    ASSERT_NE(thin, nullptr);
    const auto drawn_at = [](const PixelSet& set, Point at) {
        Surface s = Pattern();
        set.draw(s, DrawOp::XorPen, at, 0xFFFFFF);
        return s;
    };
    const auto same = [](const Surface& a, const Surface& b) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(same(drawn_at(*raster::MakePixelSet(moved, 1), cursor[0]), drawn_at(*thin, cursor[0])));
    EXPECT_FALSE(same(drawn_at(*raster::MakePixelSet(other, 0), cursor[0]), drawn_at(*thin, cursor[0])));
    EXPECT_FALSE(same(drawn_at(*raster::MakePixelSet(cursor, 5), cursor[0]), drawn_at(*thin, cursor[0])));

    const std::array<Point, 2> far{{{0, 0}, {PixelSet::kMaxReach + 1, 0}}};
    const std::array<Point, 1> single{{{0, 0}}};
    const std::vector<Point> many(PixelSet::kMaxPoints + 1, Point{3, 3});
    EXPECT_EQ(raster::MakePixelSet(far, 0), nullptr);
    EXPECT_EQ(raster::MakePixelSet(single, 0), nullptr);
    EXPECT_EQ(raster::MakePixelSet(many, 0), nullptr);
    EXPECT_EQ(raster::MakePixelSet(cursor, PixelSet::kMaxWidth + 1), nullptr);
    const std::array<Point, 2> edges{{{2147483600, -2147483600}, {-2147483600, 2147483600}}};
    EXPECT_EQ(raster::MakePixelSet(edges, 0), nullptr);

    // Written where its pixels lie beyond the coordinate range, it changes nothing.
    Surface s = Pattern();
    const Surface start = s;
    EXPECT_TRUE(thin->draw(s, DrawOp::XorPen, {2147483640, 2147483640}, 0xFFFFFF).empty());
    EXPECT_TRUE(thin->draw(s, DrawOp::XorPen, {-2147483640, 5}, 0xFFFFFF).empty());
    EXPECT_EQ(s.pixel(0, 0), start.pixel(0, 0));
}

}  // namespace
