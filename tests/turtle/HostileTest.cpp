// Rounding to pixels, and values beyond what a pixel coordinate holds: NaN,
// infinities and huge positions, distances, headings and sizes leave every
// turtle in a sound state, saturate at the 32-bit limits and draw clipped.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

using turtle_module::CurX;
using turtle_module::CurY;
using turtle_module::OriginX;
using turtle_module::OriginY;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest finite double: one use of it is still a legal value, but two added together overflow
// to infinity, which is what the cases that move or turn by it twice provoke.
constexpr double kHuge = std::numeric_limits<double>::max();

// The value is held in extended precision because three of the cases would collapse onto a plain
// half if they were stored as doubles.
struct RoundCase {
    turtle_module::Extended value;
    int rounded;
};

// Values a double cannot hold: a half and a little more or less, which
// only the extended precision tells from the half itself.
const turtle_module::Extended kTiny = 0x1p-60;
// Near 2.5 neighbouring doubles lie 2^-51 apart, so adding 2^-60 in double would give 2.5 again
// and round to 2. Kept in extended precision the sum stays above the half and must round to 3.
const turtle_module::Extended kAboveHalf = turtle_module::Extended(2.5) + kTiny;
// Just under 3.5 must go down to 3, while 3.5 itself goes to the even 4.
const turtle_module::Extended kBelowHalf = turtle_module::Extended(3.5) - kTiny;
// Just beyond -2.5 must go to -3, while -2.5 itself goes to the even -2.
const turtle_module::Extended kBelowMinusHalf = turtle_module::Extended(-2.5) - kTiny;

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

// Both rules meet at the upper end: 2147483646.5 is a tie and goes to the even 2147483646, while
// 2147483647.5 would go to 2147483648, which an int cannot hold, and so stops at kMax. NaN has no
// nearest integer and is expected as 0.
TEST_P(RoundTest, HalvesGoToTheEvenNeighbourAndTheEndsSaturate) {
    EXPECT_EQ(turtle_module::Round(GetParam().value), GetParam().rounded);
}

// The index in each test name keeps the names unique, as googletest requires, since several values
// round to the same result: 1.5, 2.5 and 2.4999 all give 2.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTest,
    ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-3.5, -4}, RoundCase{-2.5, -2},
                      RoundCase{0.5, 0}, RoundCase{-0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.4999, 2},
                      RoundCase{2.5001, 3}, RoundCase{-7.6, -8}, RoundCase{2147483646.5, 2147483646},
                      RoundCase{2147483647.4, kMax}, RoundCase{2147483647.5, kMax}, RoundCase{1e300, kMax},
                      RoundCase{-2147483648.4, kMin}, RoundCase{-2147483648.5, kMin}, RoundCase{-1e300, kMin},
                      RoundCase{kInf, kMax}, RoundCase{-kInf, kMin}, RoundCase{kNaN, 0}, RoundCase{kAboveHalf, 3},
                      RoundCase{kBelowHalf, 3}, RoundCase{kBelowMinusHalf, -3}),
    [](const auto& info) { return "Case" + std::to_string(info.index) + "To" + NameOf(info.param.rounded); });

struct HalfCase {
    double x;
    double y;
    int posX;
    int posY;
    // Bitmap coordinates of the end point, relative to the (even) origin.
    int curX;
    // Bitmap rows count downwards, so the sign is the reverse of posY: a world y of -3.5 gives
    // posY -4 and curY 4.
    int curY;
};

class HalfTest : public TurtleWindow, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(HalfTest, PositionsRoundHalvesToEven) {
    // The expected offsets hold only for an even origin. Halves go to the even neighbour of the
    // whole sum: 100 + 0.5 rounds to 100, an offset of 0, but 101 + 0.5 rounds to 102, an offset
    // of 1.
    ASSERT_EQ(OriginX % 2, 0);
    ASSERT_EQ(OriginY % 2, 0);
    const HalfCase c = GetParam();
    turtle->SetPos(c.x, c.y);
    EXPECT_EQ(turtle->PosX(), c.posX);
    EXPECT_EQ(turtle->PosY(), c.posY);
    EXPECT_EQ(CurX - OriginX, c.curX);
    EXPECT_EQ(CurY - OriginY, c.curY);
}

INSTANTIATE_TEST_SUITE_P(Halves, HalfTest,
                         ::testing::Values(HalfCase{0.5, 0.5, 0, 0, 0, 0}, HalfCase{1.5, -1.5, 2, -2, 2, 2},
                                           HalfCase{-2.5, 2.5, -2, 2, -2, -2}, HalfCase{-3.5, -3.5, -4, -4, -4, 4},
                                           HalfCase{10.49, 10.51, 10, 11, 10, -11}),
                         [](const auto& info) { return "At" + NameOf(info.param.x) + "_" + NameOf(info.param.y); });

struct StartCase {
    double x;
    double y;
};

class SegmentStartTest : public TurtleWindow, public ::testing::WithParamInterface<StartCase> {};

// A segment starts at the rounded previous position on the bitmap, and on
// the window at that position less the view offset, rounded afterwards:
// with an odd offset a half lands on the other side there.
TEST_P(SegmentStartTest, StartsAtThePreviousPositionRoundedInEachFrame) {
    const StartCase c = GetParam();
    // The cursor is drawn on the window, where its pixels could cover the start of the line or the
    // neighbours checked below.
    turtle->HideCursor();
    turtle->PenUp();
    turtle->SetPos(c.x, c.y);
    turtle->PenDown();
    // A level line to the right, so the start is its leftmost pixel and the pixels left of, above
    // and below it must stay white.
    turtle->SetPos(c.x + 40, c.y);

    using turtle_module::Extended;
    const double bx = (Extended(OriginX) + Extended(c.x)).ToDouble();
    const double by = (Extended(OriginY) - Extended(c.y)).ToDouble();
    // To the nearest integer, halves to even, from the extended difference.
    const auto round = [](Extended v) {
        // At 1.5 * 2^63 a 64-bit significand has no bits left for fractions, so the addition
        // itself rounds to an integer, ties to even, and the subtraction takes the shift off
        // again: 2.5 becomes 2 and 3.5 becomes 4. The factor 1.5 leaves room below as well, so
        // negative values work too.
        const Extended shift(0x1.8p63);
        return static_cast<int>(((v + shift) - shift).ToDouble());
    };
    // The order of subtracting and rounding matters. With bx = 202.5 and an offset of 101 the
    // bitmap pixel is 202, which would be 101 in the window, but 202.5 - 101 = 101.5 rounds to
    // 102.
    const struct {
        const raster::Surface& surface;
        int x, y;
    } starts[] = {{Picture(), round(bx), round(by)},
                  {Window(), round(Extended(bx) - Extended(turtle_module::OffX)),
                   round(Extended(by) - Extended(turtle_module::OffY))}};
    for (const auto& s : starts) {
        EXPECT_EQ(s.surface.pixel(s.x, s.y), kBlack) << s.x << "," << s.y;
        EXPECT_EQ(s.surface.pixel(s.x - 1, s.y), kWhite) << s.x << "," << s.y;
        EXPECT_EQ(s.surface.pixel(s.x, s.y - 1), kWhite) << s.x << "," << s.y;
        EXPECT_EQ(s.surface.pixel(s.x, s.y + 1), kWhite) << s.x << "," << s.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Halves, SegmentStartTest,
                         ::testing::Values(StartCase{0, 0}, StartCase{2.5, 2.5}, StartCase{-2.5, -2.5},
                                           StartCase{3.5, -3.5}, StartCase{0.5, -0.5}, StartCase{-1.5, 1.5},
                                           StartCase{10.49, 10.51}, StartCase{7.25, -7.75}, StartCase{-100, 60}),
                         [](const auto& info) { return "At" + NameOf(info.param.x) + "_" + NameOf(info.param.y); });

struct HostileCase {
    const char* name;
    std::function<void(TTurtle&)> act;
    // World position the turtle then reports.
    int posX;
    int posY;
};

class HostileTest : public TurtleWindow, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileTest, KeepsASoundStateAndSaturates) {
    const HostileCase& c = GetParam();
    // Starts away from the origin, so that a call that leaves the turtle where it was can be told
    // from one that sends it home. The two turns cancel, leaving heading 0.
    turtle->TurnRight(30);
    turtle->Forward(10);
    turtle->TurnLeft(30);
    c.act(*turtle);

    // The stored position is checked apart from the reported one: PosX and PosY may saturate at
    // the int limits, but the doubles behind them must stay finite or later moves could not
    // recover.
    const TTurtleRec& t = turtle->Turtles(0);
    EXPECT_TRUE(std::isfinite(t.x));
    EXPECT_TRUE(std::isfinite(t.y));
    EXPECT_TRUE(std::isfinite(t.heading));
    EXPECT_EQ(turtle->PosX(), c.posX);
    EXPECT_EQ(turtle->PosY(), c.posY);

    // Everything still works from there, and home is reachable.
    turtle->TurnRight(90);
    turtle->Forward(25);
    // An absolute move, so the turtle reaches exactly the origin however far away the case left
    // it; a relative move back could lose the small digits.
    turtle->SetPos(0, 0);
    EXPECT_EQ(turtle->PosX(), 0);
    EXPECT_EQ(turtle->PosY(), 0);
    turtle->SetBGColor(kWhite);
    // Zero is expected here although the turtle has just turned by 90 degrees, so the background
    // call must reset the heading as well as wipe the lines.
    EXPECT_EQ(turtle->Turtles(0).heading, 0);
    Repaint();
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);
    // The cursor's own pixels must be all that differs from white, so a leftover of an earlier
    // cursor or line on the window fails here.
    EXPECT_EQ(CountNot(Window(), kWhite), cursor);
}

// From world (5, 9) heading 0; sin 30 * 10 = 5, cos 30 * 10 = 8.66.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileTest,
    ::testing::Values(
        HostileCase{"SetPosNaN", [](TTurtle& t) { t.SetPos(kNaN, 0); }, 5, 9},
        HostileCase{"SetPosNaNY", [](TTurtle& t) { t.SetPos(1, kNaN); }, 5, 9},
        HostileCase{"SetPosInf", [](TTurtle& t) { t.SetPos(kInf, -kInf); }, 5, 9},
        HostileCase{"SetPosHuge", [](TTurtle& t) { t.SetPos(1e300, -1e300); }, kMax, kMin},
        HostileCase{"SetPosMax", [](TTurtle& t) { t.SetPos(-kHuge, kHuge); }, kMin, kMax},
        HostileCase{"SetPosJustOutside", [](TTurtle& t) { t.SetPos(3e9, -3e9); }, kMax, kMin},
        HostileCase{"ForwardNaN", [](TTurtle& t) { t.Forward(kNaN); }, 5, 9},
        HostileCase{"ForwardInf", [](TTurtle& t) { t.Forward(kInf); }, 5, 9},
        HostileCase{"BackwardInf", [](TTurtle& t) { t.Forward(-kInf); }, 5, 9},
        HostileCase{"ForwardHuge", [](TTurtle& t) { t.Forward(1e300); }, 5, kMax},
        HostileCase{"ForwardPastTheLargestDouble", [](TTurtle& t) { t.Forward(kHuge); t.Forward(kHuge); }, 5, kMax},
        HostileCase{"TurnNaN", [](TTurtle& t) { t.TurnLeft(kNaN); t.Forward(10); }, 5, 19},
        HostileCase{"TurnInf", [](TTurtle& t) { t.TurnRight(kInf); t.Forward(10); }, 5, 19},
        HostileCase{"TurnHuge", [](TTurtle& t) { t.TurnRight(kHuge); t.TurnRight(kHuge); }, 5, 9},
        HostileCase{"TurnFarThenMove", [](TTurtle& t) { t.TurnLeft(1e300); t.Forward(1e6); t.Forward(-1e6); }, 5, 9},
        HostileCase{"HugeCursor",
                    [](TTurtle& t) {
                        t.SetTurtleHeight(kMax);
                        // Moving at each extreme height makes the turtle change place with that
                        // cursor size in force. The steps of 1 and -1 cancel, so the position
                        // stays at (5, 9).
                        t.Forward(1);
                        t.SetTurtleHeight(kMin);
                        t.Forward(-1);
                        // An ordinary height again, since the test ends by comparing the cursor
                        // with a stored picture of it.
                        t.SetTurtleHeight(12);
                    },
                    5, 9},
        HostileCase{"WidePen",
                    [](TTurtle& t) {
                        t.Pen()->SetWidth(kMax);
                        // From y = 8.66 this reaches 1000000008.66, still within an int, so the
                        // reported y is rounded to 1000000009 and not saturated.
                        t.Forward(1e9);
                        t.Pen()->SetWidth(1);
                        t.Pen()->SetColor(kBlack);
                        t.SetNum(0);
                    },
                    5, 1000000009}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(TurtleWindow, ALineTowardsAHugePointIsClippedAtTheBitmapEdge) {
    turtle->HideCursor();
    turtle->SetPos(1e300, 0);
    EXPECT_EQ(CurX, kMax);
    EXPECT_EQ(CurY, OriginY);
    // The position lies outside the bitmap, where there is no pixel to read, so the result is a
    // value with all bits set, which no colour in the picture has.
    EXPECT_EQ(turtle->Color(), 0xFFFFFFFFu);
    const int width = Picture().width();
    // The columns from OriginX to width - 1, both included. Together with the loop below, the
    // count proves that no black pixel lies anywhere else.
    EXPECT_EQ(CountColor(Picture(), kBlack), width - OriginX);
    for (int x = OriginX; x < width; ++x) ASSERT_EQ(Picture().pixel(x, OriginY), kBlack) << x;
    EXPECT_EQ(CountColor(Window(), kBlack), Window().width() - WindowX(0));

    // And back: every pixel of the row right of the origin again, the
    // origin itself left out.
    turtle->Pen()->SetColor(kRed);
    turtle->SetPos(0, 0);
    EXPECT_EQ(CountColor(Picture(), kRed), width - OriginX - 1);
    EXPECT_EQ(Picture().pixel(OriginX, OriginY), kBlack);
    // The pen is red by now, yet the pixel under the turtle is still the black one from the first
    // line, because a line leaves out its end point.
    EXPECT_EQ(turtle->Color(), kBlack);
}

TEST_F(TurtleWindow, DiagonalTowardsTheSaturatedCornerDrawsInsideTheBitmapOnly) {
    turtle->HideCursor();
    turtle->SetPos(-1e300, -1e300);
    // The line runs from the origin towards (INT_MIN, INT_MAX), at 45
    // degrees, leaving the bitmap at its left or bottom edge.
    const int expected = std::min(OriginX, Picture().height() - 1 - OriginY) + 1;
    // The left edge allows OriginX + 1 pixels and the bottom edge height - OriginY; the smaller
    // ends the line. With an origin at (200, 150) in a bitmap 300 high that is min(200, 149) + 1 =
    // 150.
    EXPECT_EQ(CountColor(Picture(), kBlack), expected);
    // The two spans to the saturated corner differ by OriginX + OriginY + 1 in about 2^31, far too
    // little to move the line off the exact diagonal within the bitmap.
    for (int i = 0; i < expected; ++i) ASSERT_EQ(Picture().pixel(OriginX - i, OriginY + i), kBlack) << i;
}

}  // namespace
}  // namespace turtle_test
