// Moving, turning and selecting turtles, and what each move draws on the
// bitmap and the window.
#include <cmath>
#include <numbers>

#include "tests/turtle/Support.h"
#include "vcl/raster/Painter.h"

namespace turtle_test {
namespace {

using turtle_module::CurX;
using turtle_module::CurY;
using turtle_module::OriginX;
using turtle_module::OriginY;

TEST_F(TurtleWindow, SetPosDrawsFromTheCentreOnBitmapAndWindow) {
    turtle->HideCursor();
    turtle->SetPos(10, 20);

    EXPECT_EQ(turtle->PosX(), 10);
    EXPECT_EQ(turtle->PosY(), 20);
    EXPECT_EQ(CurX, OriginX + 10);
    EXPECT_EQ(CurY, OriginY - 20);
    const raster::Surface line = LoadDump("line_to_10_20.txt");
    EXPECT_EQ(CountDifferences(Picture(), BitmapX(-20), BitmapY(20), line), 0);
    EXPECT_EQ(CountNot(Picture(), kWhite), CountNot(line, kWhite));
    EXPECT_EQ(CountDifferences(Window(), WindowX(-20), WindowY(20), line), 0);
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
}

struct MoveCase {
    double turnRight;
    double distance;
    int posX;
    int posY;
};

class ForwardTest : public TurtleWindow, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ForwardTest, MovesAlongTheHeading) {
    const MoveCase c = GetParam();
    turtle->TurnRight(c.turnRight);
    turtle->Forward(c.distance);

    EXPECT_EQ(turtle->PosX(), c.posX);
    EXPECT_EQ(turtle->PosY(), c.posY);
    const double a = c.turnRight * std::numbers::pi / 180;
    EXPECT_NEAR(turtle->Turtles(0).x, OriginX + std::sin(a) * c.distance, 1e-9);
    EXPECT_NEAR(turtle->Turtles(0).y, OriginY - std::cos(a) * c.distance, 1e-9);
    // A thin line stops one pixel short of its end, which keeps the
    // background colour the move then reads.
    EXPECT_EQ(Picture().pixel(CurX, CurY), kWhite);
    EXPECT_EQ(turtle->Color(), kWhite);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(0)), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Headings, ForwardTest,
                         ::testing::Values(MoveCase{0, 100, 0, 100}, MoveCase{90, 100, 100, 0},
                                           MoveCase{0, -100, 0, -100}, MoveCase{-90, 50, -50, 0},
                                           MoveCase{180, 30, 0, -30}, MoveCase{30, 100, 50, 87}),
                         [](const auto& info) {
                             return "Heading" + NameOf(info.param.turnRight) + "By" + NameOf(info.param.distance);
                         });

TEST_F(TurtleWindow, PenUpMovesAndRereadsColorButDrawsNothing) {
    turtle->Bitmap()->Canvas()->SetPixels(BitmapX(0), BitmapY(40), kRed);
    turtle->PenUp();
    turtle->Forward(40);
    EXPECT_EQ(turtle->PosY(), 40);
    EXPECT_EQ(turtle->Color(), kRed);
    EXPECT_EQ(CountNot(Picture(), kWhite), 1);
    EXPECT_FALSE(turtle->PenIsDown());
    turtle->PenDown();
    EXPECT_TRUE(turtle->PenIsDown());
}

struct TurnCase {
    double start;  // reached from 0 by TurnRight
    bool left;
    double angle;
    double heading;
};

class TurnTest : public TurtleWindow, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, CorrectsTheHeadingOnce) {
    const TurnCase c = GetParam();
    turtle->TurnRight(c.start);
    if (c.left)
        turtle->TurnLeft(c.angle);
    else
        turtle->TurnRight(c.angle);
    EXPECT_EQ(turtle->Turtles(0).heading, c.heading);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, TurnTest,
    ::testing::Values(TurnCase{-100, true, 90, 170}, TurnCase{0, false, 200, -160}, TurnCase{0, true, 180, -180},
                      TurnCase{0, false, 180, 180}, TurnCase{0, true, 720, -360}, TurnCase{0, false, 720, 360},
                      TurnCase{170, false, 20, -170}, TurnCase{-170, true, 20, 170}, TurnCase{90, true, 30, 60},
                      TurnCase{0, true, 540, -180}),
    [](const auto& info) {
        return "From" + NameOf(info.param.start) + (info.param.left ? "Left" : "Right") + NameOf(info.param.angle);
    });

TEST_F(TurtleWindow, CursorIsATriangleAroundTheTurtle) {
    // Height 12 at heading 0: tip 12 above, base corners 12 to either side.
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    turtle->TurnRight(30);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading30.txt")), 0);
    // Drawing the cursor twice leaves the window as it was.
    turtle->HideCursor();
    EXPECT_EQ(CountNot(Window(), kWhite), 0);
}

struct CornerCase {
    double heading;
    int height;
    double x;  // world coordinates
    double y;
};

class CursorCornerTest : public TurtleWindow, public ::testing::WithParamInterface<CornerCase> {};

// The corners are rounded from the extended sums of the turtle's window
// position and sn or cs; where those are exact halves (height 1 or 9 at
// heading 30 gives sn 0.5 or 4.5) the parity of the position decides.
TEST_P(CursorCornerTest, CornersAreRoundedFromTheExtendedSums) {
    const CornerCase c = GetParam();
    turtle->PenUp();
    turtle->SetTurtleHeight(c.height);
    turtle->TurnRight(c.heading);
    turtle->SetPos(c.x, c.y);
    Repaint();
    turtle->Forward(0);

    using turtle_module::Extended;
    const turtle_module::SineCosine trig = turtle_module::SinCos(turtle_module::Radians(c.heading));
    const Extended sn = (trig.sine * Extended(c.height)).ToDouble();
    const Extended cs = (trig.cosine * Extended(c.height)).ToDouble();
    const double bx = (Extended(OriginX) + Extended(c.x)).ToDouble();
    const double by = (Extended(OriginY) - Extended(c.y)).ToDouble();
    const Extended sx = (Extended(bx) - Extended(turtle_module::OffX)).ToDouble();
    const Extended sy = (Extended(by) - Extended(turtle_module::OffY)).ToDouble();
    // To the nearest integer, halves to even, as the x87 unit rounds: a
    // sum's double nearest, then that double's.
    const auto round = [](Extended v) {
        const Extended shift(0x1.8p63);
        return static_cast<int>(((v + shift) - shift).ToDouble());
    };
    const raster::Point tip{round(sx + sn), round(sy - cs)};
    const raster::Point corners[4] = {tip, {round(sx + cs), round(sy + sn)}, {round(sx - cs), round(sy - sn)}, tip};

    ASSERT_GT(CountNot(Window(), kWhite), 0);
    // XOR-drawing the expected triangle again takes the cursor off.
    raster::Surface rest = Window();
    raster::Painter painter(rest);
    painter.set_draw_op(raster::DrawOp::XorPen);
    painter.draw_polyline(corners, 0, kWhite);
    EXPECT_EQ(CountNot(rest, kWhite), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CursorCornerTest,
    ::testing::Values(CornerCase{0, 12, 0, 0}, CornerCase{0, 12, 1, -1}, CornerCase{30, 1, 0, 0},
                      CornerCase{30, 1, 1, 0}, CornerCase{30, 9, 0, 1}, CornerCase{30, 9, 1, 1},
                      CornerCase{30, 9, -3, 2}, CornerCase{150, 9, 3, -2}, CornerCase{60, 3, 1, 1},
                      CornerCase{90, 12, 5, 7}, CornerCase{45, 12, 2, 3}, CornerCase{30, 12, 10.5, 3.25},
                      CornerCase{30, 9, 0.5, 1}, CornerCase{135, 7, 0.5, -0.5}, CornerCase{-150, 5, 3, -2},
                      CornerCase{180, 12, 7, 0}, CornerCase{30, 100, 3, -2}, CornerCase{0, 80, 0.5, 0}),
    [](const auto& info) {
        return "Heading" + NameOf(info.param.heading) + "Height" + NameOf(info.param.height) + "At" +
               NameOf(info.param.x) + "x" + NameOf(info.param.y);
    });

TEST_F(TurtleWindow, EveryCommandMovesTheCursorWithTheTurtle) {
    turtle->PenUp();
    turtle->SetPos(100, 50);
    EXPECT_EQ(CursorDifferences(100, 50, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
    turtle->Forward(0);
    EXPECT_EQ(CursorDifferences(100, 50, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(turtle->Color(), kWhite);
    turtle->Forward(-60);
    EXPECT_EQ(CursorDifferences(100, -10, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
}

// Moves draw into the picture as its canvas's pen draws a line: in its
// mode, not at all in psClear, and leaving its pen position at the turtle.
TEST_F(TurtleWindow, MovesDrawInThePicturesPenModeAndStyle) {
    turtle->Pen()->SetColor(kRed);
    vcl::TCanvas* canvas = turtle->Bitmap()->Canvas();
    canvas->Pen()->SetMode(vcl::pmXor);
    turtle->Forward(50);
    turtle->Forward(-50);
    // The pixels between the ends were drawn twice, the two ends once.
    EXPECT_EQ(CountNot(Picture(), kWhite), 2);
    EXPECT_EQ(canvas->PenPos(), (vcl::TPoint{BitmapX(0), BitmapY(0)}));
    canvas->Pen()->SetMode(vcl::pmCopy);
    canvas->Pen()->SetStyle(vcl::psClear);
    turtle->Forward(30);
    EXPECT_EQ(CountNot(Picture(), kWhite), 2);
    EXPECT_EQ(canvas->PenPos(), (vcl::TPoint{BitmapX(0), BitmapY(30)}));
    canvas->Pen()->SetStyle(vcl::psSolid);
}

// A cursor reaching further than kept pixel sets do is drawn as its path,
// by the paint and by each command alike: taken off, it leaves nothing.
TEST_F(TurtleWindow, ACursorTooLargeToKeepComesAndGoesAsItsPath) {
    turtle->PenUp();
    turtle->SetTurtleHeight(100);
    Repaint();
    EXPECT_GT(CountNot(Window(), kWhite), 0);
    turtle->TurnRight(30);
    turtle->Forward(20);
    turtle->TurnRight(15);
    turtle->SetPos(-10, 5);
    turtle->HideCursor();
    EXPECT_EQ(CountNot(Window(), kWhite), 0);
}

// A window pen that draws nothing leaves the window to itself, cursors
// and segments alike, as drawing through the window canvas would; the
// picture still gets the segment.
TEST_F(TurtleWindow, AClearWindowPenDrawsNothingOnTheWindow) {
    const raster::Surface before = Window();
    turtle->WindowCanvas()->Pen()->SetStyle(vcl::psClear);
    turtle->Forward(40);
    turtle->TurnRight(30);
    turtle->SetPos(-20, 10);
    turtle->HideCursor();
    EXPECT_EQ(CountDifferences(Window(), 0, 0, before), 0);
    EXPECT_GT(CountNot(Picture(), kWhite), 0);
}

TEST_F(TurtleWindow, NumSelectsActivatesAndDeactivatesTurtles) {
    using turtle_module::Active;
    for (int ignored : {256, -256, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        turtle->SetNum(ignored);
        EXPECT_EQ(turtle->Num(), 0) << ignored;
    }

    turtle->SetNum(5);
    EXPECT_EQ(turtle->Num(), 5);
    EXPECT_TRUE(Active[5]);
    EXPECT_EQ(turtle->PosX(), 0);
    EXPECT_EQ(turtle->PosY(), 0);
    EXPECT_EQ(turtle->Turtles(5).heading, 0);
    EXPECT_EQ(turtle->Turtles(5).color, kBlack);
    EXPECT_EQ(turtle->Turtles(5).width, 0);
    // Selecting draws no cursor: the window shows turtle 0's alone.
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);

    turtle->PenUp();
    turtle->SetPos(30, 30);
    turtle->TurnRight(90);
    turtle->Pen()->SetColor(kRed);
    turtle->SetNum(5);
    EXPECT_EQ(turtle->PosX(), 30) << "a second selection only selects";

    turtle->SetNum(0);
    EXPECT_EQ(turtle->Num(), 0);
    turtle->SetNum(-5);
    EXPECT_EQ(turtle->Num(), 0);
    EXPECT_FALSE(Active[5]);
    EXPECT_FALSE(turtle->CursorVisible());
    turtle->SetNum(-5);
    EXPECT_EQ(turtle->Num(), 0);

    // Reactivated at the origin, with heading, colour and width kept.
    turtle->SetNum(5);
    EXPECT_EQ(turtle->PosX(), 0);
    EXPECT_EQ(turtle->PosY(), 0);
    EXPECT_EQ(turtle->Turtles(5).heading, 90);
    EXPECT_EQ(turtle->Turtles(5).color, kRed);

    turtle->SetNum(-0);
    EXPECT_EQ(turtle->Num(), 0);
    EXPECT_TRUE(Active[0]);
}

TEST_F(TurtleWindow, DeactivatingRemovesOnlyThatCursorAndSwitchesCursorsOff) {
    turtle->SetNum(5);
    turtle->PenUp();
    turtle->SetPos(100, 0);  // toggles turtle 5's never-shown cursor at the origin too
    turtle->SetNum(0);
    turtle->SetPos(-100, 0);
    const int before = CountNot(Window(), kWhite);
    turtle->SetNum(-5);
    EXPECT_EQ(CountNot(Window(), kWhite), before - cursor);
    EXPECT_EQ(CursorDifferences(-100, 0, LoadDump("cursor_heading0.txt")), 0);
    Repaint();
    EXPECT_EQ(CountNot(Window(), kWhite), 0);
}

TEST_F(TurtleWindow, PenColourAndWidthBelongToTheCurrentTurtle) {
    // The pen starts with width 1: assigning it again is no change.
    turtle->Pen()->SetWidth(1);
    EXPECT_EQ(turtle->Turtles(0).width, 0);

    turtle->Pen()->SetColor(kRed);
    EXPECT_EQ(turtle->Turtles(0).color, kRed);
    EXPECT_EQ(turtle->Turtles(0).width, 1);
    turtle->SetNum(1);
    turtle->Pen()->SetColor(kRed);
    EXPECT_EQ(turtle->Turtles(1).color, kBlack) << "an unchanged pen gives its colour to nobody";

    turtle->SetPos(0, 50);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(10)), kBlack);
    turtle->SetNum(0);
    turtle->Pen()->SetWidth(5);
    EXPECT_EQ(turtle->Turtles(0).width, 5);
    turtle->TurnRight(90);
    turtle->Forward(50);
    const raster::Surface lines = LoadDump("width5_red_over_line.txt");
    EXPECT_EQ(CountDifferences(Picture(), BitmapX(-10), BitmapY(20), lines), 0);
    EXPECT_EQ(CountNot(Picture(), kWhite), CountNot(lines, kWhite) + 29) << "and the black line above the box";
    // A wide pen's round cap covers the end point, whose colour Color reads.
    EXPECT_EQ(turtle->Color(), kRed);
    EXPECT_EQ(turtle->Turtles(1).width, 0);

    // The cursor shows in the turtle's colour and width.
    turtle->SetNum(5);
    turtle->SetNum(0);
    turtle->Pen()->SetWidth(3);
    turtle->PenUp();
    turtle->SetPos(-150, -100);
    turtle->TurnLeft(90);
    EXPECT_EQ(CursorDifferences(-150, -100, LoadDump("cursor_width3_red.txt")), 0);

    // Assigning another pen copies its attributes into the component's own,
    // which hands them to the current turtle.
    vcl::TPen other;
    other.SetColor(0x00FF00);
    other.SetWidth(2);
    turtle->SetPen(&other);
    EXPECT_NE(turtle->Pen(), &other);
    EXPECT_EQ(turtle->Turtles(0).color, 0x00FF00u);
    EXPECT_EQ(turtle->Turtles(0).width, 2);
}

TEST_F(TurtleWindow, ColorReadsThePixelUnderTheEndPoint) {
    turtle->Pen()->SetColor(kRed);
    turtle->Forward(30);
    EXPECT_EQ(turtle->Color(), kWhite);
    turtle->PenUp();
    turtle->SetPos(-10, 10);
    turtle->TurnRight(90);
    turtle->PenDown();
    turtle->Forward(10);  // ends on the red line
    EXPECT_EQ(turtle->Color(), kRed);

    turtle->SetPos(-OriginX - 1, 0);
    EXPECT_EQ(turtle->Color(), 0xFFFFFFFFu) << "outside the bitmap";
    turtle->SetPos(0, OriginY + 1);
    EXPECT_EQ(turtle->Color(), 0xFFFFFFFFu);
    turtle->SetPos(0, 0);
    EXPECT_EQ(turtle->Color(), kRed);
}

TEST_F(TurtleWindow, UnshownTurtleToggledFirstDrawsACursorAtTheOrigin) {
    turtle->PenUp();
    turtle->SetPos(0, -100);
    turtle->SetNum(5);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
    turtle->Forward(50);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CursorDifferences(0, 50, LoadDump("cursor_heading0.txt")), 0);
    EXPECT_EQ(CountNot(Window(), kWhite), 3 * cursor);
    Repaint();
    EXPECT_EQ(CountNot(Window(), kWhite), 2 * cursor);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), cursor);
}

TEST_F(TurtleWindow, TurtleHeightTakesEffectAtTheNextCursorDrawing) {
    turtle->SetNum(1);
    turtle->PenUp();
    turtle->SetPos(100, 0);
    turtle->SetNum(0);
    Repaint();
    const raster::Surface small = LoadDump("cursor_heading0.txt");
    EXPECT_EQ(CursorDifferences(0, 0, small), 0);
    EXPECT_EQ(CursorDifferences(100, 0, small), 0);

    turtle->SetTurtleHeight(6);
    EXPECT_EQ(CursorDifferences(0, 0, small), 0) << "old cursors stay";
    turtle->Forward(-50);
    // The first toggle drew a small triangle over the big one at the origin.
    EXPECT_NE(CursorDifferences(0, 0, small), 0);
    Repaint();
    const raster::Surface six = LoadDump("cursor_height6.txt");
    EXPECT_EQ(CursorDifferences(100, 0, six), 0);
    EXPECT_EQ(CursorDifferences(0, -50, six), 0);
    EXPECT_EQ(Window().pixel(WindowX(100), WindowY(6)), kBlack) << "the tip, 6 above";
    EXPECT_EQ(CountNot(Window(), kWhite), 2 * CountNot(six, kWhite));
}

TEST_F(TurtleWindow, HideCursorRemovesTheCurrentCursorAndPaintsNoneAfter) {
    turtle->SetNum(1);
    turtle->PenUp();
    turtle->SetPos(100, 0);
    Repaint();
    EXPECT_EQ(CountNot(Window(), kWhite), 2 * cursor);
    turtle->HideCursor();
    EXPECT_FALSE(turtle->CursorVisible());
    EXPECT_EQ(CountNot(Window(), kWhite), cursor) << "turtle 0's cursor stays until the paint";
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    turtle->HideCursor();
    turtle->Forward(20);
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
    Repaint();
    EXPECT_EQ(CountNot(Window(), kWhite), 0);
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
}

// A paint draws every cursor in one call from the pixels each cursor's
// shape keeps. With more shapes than any cache holds (each turtle at a
// heading and a fraction of a pixel of its own), each cursor still shows
// as its own last command drew it.
TEST_F(TurtleWindow, PaintDrawsEachOfManyShapesAsItsCommandDid) {
    turtle->PenUp();
    for (int i = 0; i < TTurtle::kTurtleCount; ++i) {
        // Turtle 1 stays inactive, so the cursors the first moves take off
        // at the origin cancel out: turtle 0's and the 254 others'.
        if (i == 1) continue;
        turtle->SetNum(i);
        turtle->SetPos((i % 16 - 8) * 26 + 0.3, (i / 16 - 8) * 26 - 0.45);
        turtle->TurnRight(i * 1.37);
    }
    const raster::Surface drawn = Window();
    ASSERT_GT(CountNot(drawn, kWhite), 255 * cursor / 2);
    Repaint();
    EXPECT_EQ(CountDifferences(Window(), 0, 0, drawn), 0);
}

}  // namespace
}  // namespace turtle_test
