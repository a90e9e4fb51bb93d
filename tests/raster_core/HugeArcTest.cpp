// Arcs, chords and pies in boxes up to the largest side there is: what a
// small surface shows of one is what a larger surface around it shows
// there, and a pie's wedge is filled and outlined where it crosses.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "vcl/raster/Curves.h"
#include "vcl/raster/Ellipse.h"

namespace {

using raster::ArcKind;
using raster::DrawOp;
using raster::Point;
using raster::Rect;
using raster::ShapeStyle;
using raster::Surface;
using Quarter = raster::detail::EllipseQuarter;

constexpr raster::Color kBackground = 0x808080;
constexpr int kMax = static_cast<int>(Quarter::kMaxSide);

struct HugeCase {
    std::string name;
    ArcKind kind;
    Rect box;
    Point start, end;
};

void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

class HugeArcs : public testing::TestWithParam<HugeCase> {};

// The view is the middle of the larger surface, a whole number of hatch
// cells in, so that the hatch falls alike; the larger one keeps rows the
// view leaves out, which must then change nothing the view shows.
TEST_P(HugeArcs, ASmallSurfaceShowsWhatALargerOneShowsThere) {
    const HugeCase& c = GetParam();
    constexpr int kInset = 64;
    for (const int pen : {0, 1, 4, 9})
        for (const DrawOp op : {DrawOp::CopyPen, DrawOp::XorPen}) {
            const ShapeStyle style{true, pen, 0x0000FF, true, 0x00FF00, raster::Hatch::DiagCross};
            Surface large(64 + 2 * kInset, 48 + 2 * kInset, kBackground), view(64, 48, kBackground);
            raster::draw_arc(large, op, c.kind, {c.box.left + kInset, c.box.top + kInset, c.box.right + kInset, c.box.bottom + kInset},
                             {c.start.x + kInset, c.start.y + kInset}, {c.end.x + kInset, c.end.y + kInset}, style);
            raster::draw_arc(view, op, c.kind, c.box, c.start, c.end, style);
            int changed = 0;
            for (int y = 0; y < view.height(); ++y)
                for (int x = 0; x < view.width(); ++x) {
                    ASSERT_EQ(view.pixel(x, y), large.pixel(x + kInset, y + kInset)) << "pen " << pen << " pixel " << x << "," << y;
                    changed += view.pixel(x, y) != kBackground;
                }
            // Where the arc and its chord or radii cross alike, XOR takes
            // the thin pen's pixels back.
            if (op == DrawOp::CopyPen) {
                EXPECT_GT(changed, 0) << "pen " << pen;
            }
        }
}

// Boxes whose outline crosses the view (0..64 x 0..48): a circle two
// million across under its flat top, with both radii; the largest boxes
// there are, across their sides and centres; boxes of the largest height and
// only a few pixels wide, and the other way round.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HugeArcs,
    testing::Values(HugeCase{"PieUnderItsTop", ArcKind::Pie, {-1000000 + 32, 20, 1000000 + 32, 2000020}, {52, 0}, {12, 0}},
                    HugeCase{"ChordAcrossItsTop", ArcKind::Chord, {-1000000 + 32, 20, 1000000 + 32, 2000020}, {2000, -30}, {-1900, -30}},
                    HugeCase{"ArcOnItsSide", ArcKind::Arc, {-1999990, -1000000, 10, 1000000}, {40, 20}, {40, -20}},
                    HugeCase{"PieAtItsCentre", ArcKind::Pie, {32 - kMax / 2, 24 - kMax / 2, 32 + kMax / 2, 24 + kMax / 2}, {60, 3}, {1, 46}},
                    HugeCase{"ChordOfTheLargestBox", ArcKind::Chord, {40 - kMax, -kMax / 2, 40, kMax / 2}, {0, 100}, {0, -100}},
                    HugeCase{"ArcRoundTheLargestBox", ArcKind::Arc, {32 - kMax / 2, 40 - kMax, 32 + kMax / 2, 40}, {-5, 30}, {-5, 30}},
                    HugeCase{"PieTallAndThin", ArcKind::Pie, {30, -kMax / 2, 33, kMax / 2}, {40, 10}, {20, 10}},
                    HugeCase{"ChordFlatAndLong", ArcKind::Chord, {-kMax / 2, 20, kMax / 2, 23}, {0, 30}, {-4, 30}}),
    [](const auto& info) { return info.param.name; });

// A pie a million pixels across, seen about its centre: the upper right
// quarter is brush, the radii along the row and column of the centre are
// pen (the row's as far as the end ray's, the column's all the way up),
// and the rest is as it was.
TEST(HugePie, FillsAndOutlinesItsWedge) {
    const ShapeStyle style{true, 1, 0x0000FF, true, 0x00FF00, raster::Hatch::None};
    Surface s(32, 48, kBackground);
    const Point c{16, 40};
    raster::draw_arc(s, DrawOp::CopyPen, ArcKind::Pie, {c.x - 500000, c.y - 500000, c.x + 500000, c.y + 500000},
                     {c.x + 500000, c.y}, {c.x, c.y - 500000}, style);
    EXPECT_EQ(s.pixel(24, 20), 0x00FF00u);
    EXPECT_EQ(s.pixel(8, 20), kBackground);
    EXPECT_EQ(s.pixel(24, 44), kBackground);
    for (int x = c.x + 1; x < 32; ++x) EXPECT_EQ(s.pixel(x, c.y), 0x0000FFu) << x;
    for (int y = 0; y < c.y; ++y) EXPECT_EQ(s.pixel(c.x, y), 0x0000FFu) << y;
}

}  // namespace
