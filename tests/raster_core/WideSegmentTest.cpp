// One segment in a wide pen, drawn again and again from different starts,
// as a turtle draws it: each drawing changes exactly the pixels of the
// same stroke made as a path (which the stroke's outline builds apart),
// wherever it starts, however the surface cuts it, whichever strokes were
// drawn before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "vcl/raster/Painter.h"
#include "vcl/raster/Surface.h"

namespace {

using raster::DrawOp;
using raster::Painter;
using raster::Point;
using raster::Rect;
using raster::Surface;

constexpr int kWidth = 41, kHeight = 29;

struct Segment {
    const char* name;
    Point d;  // the far end, from the start
    int width;
};

void PrintTo(const Segment& s, std::ostream* out) {
    *out << s.name;
}

// A surface whose every pixel differs from its neighbours, so that a pixel
// changed twice, or once too few, shows.
Surface Patterned() {
    Surface s(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) s.set_pixel(x, y, static_cast<raster::Color>(x * 131 + y * 7919));
    return s;
}

bool Same(const Surface& a, const Surface& b) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// The segment from `a`, as a line and as the path a, a, b, XORed onto the
// same pixels: the same pixels change, and the same rectangle is reported.
testing::AssertionResult DrawsAsPath(const Segment& seg, Point a) {
    Surface line = Patterned(), path = line;
    Painter lp(line), pp(path);
    lp.set_draw_op(DrawOp::XorPen);
    pp.set_draw_op(DrawOp::XorPen);
    const Point b{a.x + seg.d.x, a.y + seg.d.y};
    const std::array<Point, 3> points{a, a, b};
    const Rect by_line = lp.draw_line(a, b, seg.width, 0xFFFFFF);
    const Rect by_path = pp.draw_polyline(points, seg.width, 0xFFFFFF);
    if (!Same(line, path)) return testing::AssertionFailure() << "pixels differ from " << a.x << "," << a.y;
    if (!(by_line == by_path)) return testing::AssertionFailure() << "touched differs from " << a.x << "," << a.y;
    return testing::AssertionSuccess();
}

class WideSegment : public testing::TestWithParam<Segment> {};

// Starts on a grid reaching past every side, far enough that the stroke
// lies partly off each side, and wholly off.
TEST_P(WideSegment, EveryStartDrawsTheStrokeThere) {
    const Segment& seg = GetParam();
    const int reach = seg.width + 1;
    for (int y = -reach - std::max(seg.d.y, 0); y < kHeight + reach - std::min(seg.d.y, 0); y += 2)
        for (int x = -reach - std::max(seg.d.x, 0); x < kWidth + reach - std::min(seg.d.x, 0); x += 3)
            ASSERT_TRUE(DrawsAsPath(seg, {x, y}));
}

// The same start again after other segments, enough of them to push the
// first out of whatever was kept of it, and back.
TEST_P(WideSegment, OtherStrokesBetweenChangeNothing) {
    const Segment& seg = GetParam();
    const Point start{kWidth / 3, kHeight / 2};
    ASSERT_TRUE(DrawsAsPath(seg, start));
    for (int i = 1; i <= 12; ++i) {
        ASSERT_TRUE(DrawsAsPath({"other", {i, 2 * i - 12}, seg.width}, start));
        ASSERT_TRUE(DrawsAsPath({"other width", seg.d, seg.width + i}, start));
        ASSERT_TRUE(DrawsAsPath(seg, start));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WideSegment,
    testing::Values(Segment{"Flat", {23, 8}, 5}, Segment{"FlatBack", {-23, -8}, 5}, Segment{"Steep", {-6, 19}, 4},
                    Segment{"SteepUp", {6, -19}, 7}, Segment{"Diagonal", {12, 12}, 3}, Segment{"AntiDiagonal", {12, -12}, 6},
                    Segment{"Across", {30, 0}, 5}, Segment{"Down", {0, 20}, 2}, Segment{"Up", {0, -20}, 9},
                    Segment{"Dot", {0, 0}, 8}, Segment{"Short", {1, 2}, 11}, Segment{"WidestKept", {9, 5}, 32},
                    Segment{"WiderThanKept", {9, 5}, 33}, Segment{"TallerThanKept", {7, 300}, 5}),
    [](const testing::TestParamInfo<Segment>& info) { return std::string(info.param.name); });

}  // namespace
