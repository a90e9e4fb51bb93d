// The curved shapes beyond what the recorded cases reach: the ellipse's
// rows worked out on their own agree with its walk, a shape far larger
// than the surface draws there what it draws on a surface that holds it,
// and boxes of any size come back at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/raster/Curves.h"
#include "vcl/raster/Ellipse.h"

namespace {

using raster::DrawOp;
using raster::Rect;
using raster::ShapeStyle;
using raster::Surface;
using Quarter = raster::detail::EllipseQuarter;
using i64 = std::int64_t;

std::vector<std::pair<i64, i64>> QuarterSizes() {
    std::vector<std::pair<i64, i64>> sizes;
    for (i64 w = 3; w < 90; ++w)
        for (i64 h = 3; h < 90; ++h) sizes.push_back({w, h});
    std::mt19937_64 rng(7);
    for (int i = 0; i < 60; ++i) sizes.push_back({3 + static_cast<i64>(rng() % 30000), 3 + static_cast<i64>(rng() % 30000)});
    sizes.push_back({3, 20000});
    sizes.push_back({20000, 3});
    return sizes;
}

TEST(EllipseQuarter, EachRowOnItsOwnIsTheWalksRow) {
    for (const auto& size : QuarterSizes()) {
        const i64 w = size.first, h = size.second;
        const Quarter q(w, h);
        std::vector<Quarter::Run> walked(static_cast<std::size_t>(q.max_rows()));
        walked.resize(static_cast<std::size_t>(q.walk(walked.data())));
        ASSERT_EQ(q.rows(), static_cast<i64>(walked.size())) << w << "x" << h;
        for (i64 j = 0; j < q.rows(); ++j) {
            const Quarter::Run r = walked[j], c = q.run(j);
            ASSERT_TRUE(c.first == r.first && c.last == r.last)
                << w << "x" << h << " row " << j << ": walk " << r.first << ".." << r.last << ", alone " << c.first << ".."
                << c.last;
        }
        // From any row on, row after row.
        const i64 from = q.rows() / 3;
        q.runs(from, q.rows() - 1, [&](i64 j, Quarter::Run c) {
            ASSERT_TRUE(c.first == walked[j].first && c.last == walked[j].last) << w << "x" << h << " row " << j;
        });
    }
}

TEST(EllipseQuarter, TheLargestBoxesHaveRowsThatJoinUp) {
    // Too long to walk: the rows must still run on from one another.
    for (i64 side : {Quarter::kMaxSide, Quarter::kMaxSide - 1, i64{1} << 25}) {
        const Quarter q(side, side / 3 + 7);
        for (i64 j : {i64{0}, i64{1}, q.rows() / 2, q.rows() - 2}) {
            const Quarter::Run r = q.run(j), next = q.run(j + 1);
            EXPECT_LE(r.first, r.last);
            EXPECT_TRUE(next.first == r.last || next.first == r.last + 1) << side << " row " << j;
        }
        EXPECT_EQ(q.run(q.rows() - 1).last, side - 1 - side / 2);
    }
}

struct Shape {
    std::string name;
    int pen;
    DrawOp op;
};

class FarLargerThanTheSurface : public testing::TestWithParam<Shape> {};

// A 3000 x 2000 ellipse seen through a 64 x 48 surface at several places
// is what the same place of a surface holding all of it shows (the places
// a whole hatch apart, as the hatch keeps to the surface's origin).
TEST_P(FarLargerThanTheSurface, DrawsWhatAWholeSurfaceShowsThere) {
    const Shape& c = GetParam();
    const ShapeStyle style{true, c.pen, 0x0000FF, true, 0x00FF00, raster::Hatch::Cross};
    const Rect box{5, 5, 3005, 2005};
    Surface whole(3024, 2016, 0x808080);
    raster::draw_ellipse(whole, c.op, box, style);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 992}, {1480, 0}, {2960, 976}, {1480, 1960}, {296, 200},
                                                                {1496, 1000}, {40, 704}}) {
        Surface part(64, 48, 0x808080);
        raster::draw_ellipse(part, c.op, {box.left - x, box.top - y, box.right - x, box.bottom - y}, style);
        for (int py = 0; py < part.height(); ++py)
            for (int px = 0; px < part.width(); ++px)
                ASSERT_EQ(part.pixel(px, py), whole.pixel(x + px, y + py)) << "view at " << x << "," << y << " pixel " << px
                                                                           << "," << py;
    }
}

INSTANTIATE_TEST_SUITE_P(Ellipse, FarLargerThanTheSurface,
                         testing::Values(Shape{"Thin", 1, DrawOp::CopyPen}, Shape{"ThinXor", 0, DrawOp::XorPen},
                                         Shape{"Wide", 5, DrawOp::CopyPen}, Shape{"WideXor", 4, DrawOp::XorPen}),
                         [](const auto& info) { return info.param.name; });

TEST(HugeEllipse, DrawsItsVisibleRowsOnly) {
    // A circle a million pixels across: inside it, all brush; across its
    // flat top, a run of pen the whole surface wide over brush.
    const ShapeStyle style{true, 1, 0x0000FF, true, 0x00FF00, raster::Hatch::None};
    Surface inside(32, 16, 0);
    raster::draw_ellipse(inside, DrawOp::CopyPen, {-500000, -500000, 500000, 500000}, style);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(inside.pixel(x, y), 0x00FF00u);
    Surface top(32, 4, 0);
    raster::draw_ellipse(top, DrawOp::CopyPen, {-500000 + 16, 1, 500000 + 16, 1000001}, style);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(top.pixel(x, 0), 0u);
        EXPECT_EQ(top.pixel(x, 1), 0x0000FFu);
        EXPECT_EQ(top.pixel(x, 2), 0x00FF00u);
    }
}

TEST(HugeEllipse, BoxesBeyondTheLargestSideDrawNothing) {
    const ShapeStyle style{true, 3, 0x0000FF, true, 0x00FF00, raster::Hatch::None};
    Surface s(8, 8, 0);
    EXPECT_TRUE(raster::draw_ellipse(s, DrawOp::CopyPen, {-2147483647 - 1, 0, 2147483647, 8}, style).empty());
    EXPECT_TRUE(raster::draw_round_rect(s, DrawOp::CopyPen, {-2147483647 - 1, 0, 2147483647, 8}, 5, 5, style).empty());
    EXPECT_EQ(s.pixel(4, 4), 0u);
}

TEST(CanvasCurves, AClearPenLeavesTheBrushAlone) {
    vcl::TBitmap bitmap;
    bitmap.SetWidth(12);
    bitmap.SetHeight(10);
    vcl::TCanvas* canvas = bitmap.Canvas();
    canvas->Pen()->SetStyle(vcl::psClear);
    canvas->Brush()->SetColor(vcl::clLime);
    canvas->Ellipse(1, 1, 11, 9);
    // The thin outline's pixels keep the brush it paints first.
    EXPECT_EQ(canvas->Pixels(1, 4), vcl::clLime);
    EXPECT_EQ(canvas->Pixels(5, 1), vcl::clLime);
    EXPECT_EQ(canvas->Pixels(1, 1), vcl::clWhite);
    canvas->Brush()->SetStyle(vcl::bsClear);
    canvas->Pen()->SetStyle(vcl::psSolid);
    canvas->Pen()->SetColor(vcl::clRed);
    canvas->Pie(1, 1, 11, 9, 20, 5, 6, 20);
    EXPECT_EQ(canvas->Pixels(10, 4), vcl::clRed);
    EXPECT_EQ(canvas->Pixels(5, 4), vcl::clLime);
}

// The examples of the curved shapes in the canvas docs, as they stand there.
class CanvasDocs : public testing::Test {
protected:
    CanvasDocs() {
        bitmap.SetWidth(240);
        bitmap.SetHeight(130);
        Canvas = bitmap.Canvas();
        Canvas->Pen()->SetColor(vcl::clRed);
        Canvas->Brush()->SetColor(vcl::clLime);
    }
    vcl::TBitmap bitmap;
    vcl::TCanvas* Canvas = nullptr;
};

TEST_F(CanvasDocs, Ellipse) {
    Canvas->Ellipse(10, 10, 110, 60);  // 100 pixels wide, 50 high
    EXPECT_EQ(Canvas->Pixels(10, 35), vcl::clRed);
    EXPECT_EQ(Canvas->Pixels(109, 35), vcl::clRed);
    EXPECT_EQ(Canvas->Pixels(110, 35), vcl::clWhite);
    EXPECT_EQ(Canvas->Pixels(60, 35), vcl::clLime);
}

TEST_F(CanvasDocs, RoundRect) {
    Canvas->RoundRect(10, 70, 110, 120, 20, 20);
    EXPECT_EQ(Canvas->Pixels(60, 70), vcl::clRed);
    EXPECT_EQ(Canvas->Pixels(10, 70), vcl::clWhite);
    EXPECT_EQ(Canvas->Pixels(60, 95), vcl::clLime);
}

TEST_F(CanvasDocs, ArcChordAndPie) {
    Canvas->Arc(120, 10, 220, 110, 220, 60, 170, 10);  // the top right quarter
    EXPECT_EQ(Canvas->Pixels(219, 58), vcl::clRed);
    EXPECT_EQ(Canvas->Pixels(219, 62), vcl::clWhite);
    EXPECT_EQ(Canvas->Pixels(121, 60), vcl::clWhite);
    Canvas->Chord(120, 10, 220, 110, 220, 60, 170, 10);
    EXPECT_EQ(Canvas->Pixels(205, 30), vcl::clLime);
    EXPECT_EQ(Canvas->Pixels(175, 50), vcl::clWhite);
    Canvas->Pie(120, 10, 220, 110, 220, 60, 170, 10);  // a quarter of a round cake
    EXPECT_EQ(Canvas->Pixels(175, 50), vcl::clLime);
    EXPECT_EQ(Canvas->Pixels(165, 50), vcl::clWhite);
}

}  // namespace
