// Filled outlines: the brush inside what the moves traced, the pen's lines
// on top, on the bitmap and the window alike.
#include <cmath>
#include <numbers>

#include "tests/turtle/Support.h"
#include "vcl/Windows.h"

namespace turtle_test {
namespace {

inline constexpr raster::Color kYellow = 0x00FFFF;

class Fill : public TurtleWindow {
protected:
    void SetUp() override {
        TurtleWindow::SetUp();
        turtle->Brush()->SetColor(kYellow);
    }
    // A square of `side` pixels up from the origin and to the right.
    void Square(double side) {
        for (int i = 0; i < 4; ++i) {
            turtle->Forward(side);
            turtle->TurnRight(90);
        }
    }
    // A five-pointed star traced with the pen up and filled: its middle is
    // enclosed twice.
    void FillStar() {
        turtle->PenUp();
        turtle->SetPos(-50, 0);
        turtle->SetHeading(72);
        turtle->BeginFill();
        for (int i = 0; i < 5; ++i) {
            turtle->Forward(100);
            turtle->TurnRight(144);
        }
        turtle->EndFill();
    }
    void ExpectWindowIsThePicture() {
        turtle->HideCursor();
        EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
    }
};

TEST_F(Fill, SquareFillsInsideItsOutline) {
    turtle->BeginFill();
    Square(40);
    turtle->EndFill();

    // The outline's pixels stay black; everything they enclose is yellow.
    EXPECT_EQ(CountColor(Picture(), kBlack), 4 * 40);
    EXPECT_EQ(CountColor(Picture(), kYellow), 39 * 39);
    EXPECT_EQ(Picture().pixel(BitmapX(20), BitmapY(20)), kYellow);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(20)), kBlack);
    EXPECT_EQ(Picture().pixel(BitmapX(40), BitmapY(20)), kBlack);
    EXPECT_EQ(Picture().pixel(BitmapX(20), BitmapY(40)), kBlack);
    EXPECT_EQ(Picture().pixel(BitmapX(20), BitmapY(0)), kBlack);
    EXPECT_EQ(Picture().pixel(BitmapX(41), BitmapY(20)), kWhite);
    ExpectWindowIsThePicture();
}

TEST_F(Fill, OutlineTracedWithThePenUpIsFilledWithoutLines) {
    turtle->PenUp();
    turtle->BeginFill();
    Square(40);
    turtle->EndFill();
    EXPECT_EQ(CountColor(Picture(), kBlack), 0);
    EXPECT_GT(CountColor(Picture(), kYellow), 39 * 39);
    EXPECT_LE(CountColor(Picture(), kYellow), 41 * 41);
    ExpectWindowIsThePicture();
}

TEST_F(Fill, CircleFillsADisc) {
    turtle->Pen()->SetColor(kRed);
    turtle->Pen()->SetWidth(3);
    turtle->BeginFill();
    turtle->Circle(30);
    turtle->EndFill();
    const double cx = BitmapX(-30), cy = BitmapY(0);
    int outside = 0;
    for (int y = 0; y < Picture().height(); ++y)
        for (int x = 0; x < Picture().width(); ++x)
            if (Picture().pixel(x, y) == kYellow && std::hypot(x - cx, y - cy) > 30) ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(Picture().pixel(BitmapX(-30), BitmapY(0)), kYellow);
    EXPECT_NEAR(CountColor(Picture(), kYellow), std::numbers::pi * 28 * 28, 0.1 * std::numbers::pi * 28 * 28);
    // The wide red outline was drawn again over the fill's edge.
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(0)), kRed);
    EXPECT_EQ(Picture().pixel(BitmapX(-60), BitmapY(0)), kRed);
    ExpectWindowIsThePicture();
}

TEST_F(Fill, CrossingOutlineLeavesItsCentreOutByTheAlternateRule) {
    FillStar();
    const int cx = BitmapX(0), cy = BitmapY(-15);
    EXPECT_EQ(Picture().pixel(cx, cy), kWhite) << "the middle";
    EXPECT_EQ(Picture().pixel(BitmapX(-35), BitmapY(-3)), kYellow) << "a point";
    ExpectWindowIsThePicture();
}

TEST_F(Fill, CrossingOutlineFillsWhollyByTheWindingRule) {
    ASSERT_EQ(turtle->Bitmap()->Canvas()->SetPolyFillMode(vcl::WINDING), vcl::ALTERNATE);
    FillStar();
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(-15)), kYellow) << "the middle";
    EXPECT_EQ(turtle->WindowCanvas()->PolyFillMode(), vcl::ALTERNATE);
    ExpectWindowIsThePicture();
}

TEST_F(Fill, HatchedBrushLeavesItsGaps) {
    turtle->Brush()->SetStyle(vcl::bsCross);
    turtle->PenUp();
    turtle->BeginFill();
    Square(40);
    turtle->EndFill();
    EXPECT_GT(CountColor(Picture(), kYellow), 100);
    EXPECT_LT(CountColor(Picture(), kYellow), 40 * 40 / 2);
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Style(), vcl::bsCross);
    // Hatches align to the origin of the surface they are drawn on, so the
    // window's line up with the window until a paint shows the picture's.
    EXPECT_GT(CountColor(Window(), kYellow), 100);
    Repaint();
    ExpectWindowIsThePicture();
}

TEST_F(Fill, TracesOnlyTheTurtleThatBeganAndOnlyUntilEndFill) {
    turtle->EndFill();  // nothing begun: nothing happens
    turtle->SetNum(1);
    turtle->PenUp();
    turtle->BeginFill();
    turtle->SetNum(0);
    turtle->PenUp();
    turtle->Forward(100);  // turtle 0's moves are not traced
    turtle->SetNum(1);
    Square(20);
    turtle->EndFill();
    turtle->EndFill();  // already ended: nothing more
    turtle->Forward(30);
    EXPECT_GT(CountColor(Picture(), kYellow), 19 * 19);
    EXPECT_LE(CountColor(Picture(), kYellow), 21 * 21);
    EXPECT_EQ(Picture().pixel(BitmapX(10), BitmapY(10)), kYellow);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(50)), kWhite);
}

TEST_F(Fill, BeginFillAgainStartsAnew) {
    turtle->PenUp();
    turtle->BeginFill();
    turtle->Forward(100);
    turtle->BeginFill();
    Square(20);
    turtle->EndFill();
    EXPECT_EQ(Picture().pixel(BitmapX(10), BitmapY(110)), kYellow);
    EXPECT_EQ(Picture().pixel(BitmapX(10), BitmapY(50)), kWhite);
}

}  // namespace
}  // namespace turtle_test
