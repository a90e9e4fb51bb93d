// The commands beyond moving and turning under values no drawing needs:
// NaN, infinities, zero, negative and huge sizes, texts of no, many and
// foreign characters, fills begun twice, ended alone or a million moves
// long, and all of it far outside the picture. Each one finishes, leaves
// the window as the picture plus one cursor, and leaves a turtle that
// still moves, fills and comes home.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

using turtle_module::OriginX;
using turtle_module::OriginY;

// NaN has a second use here: in HostileCommand it marks an expected value that is left unchecked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Differs from the white background and the black pen, so the fill and its outline can be counted
// apart.
constexpr raster::Color kYellow = 0x00FFFF;

// Says only whether any pixel of the picture is no longer white; how many depends on the shape and
// is not compared.
enum class Drawn { Nothing, Something };

// One row of a table. A row may stop after drawn, since the later members have defaults. The name
// becomes part of the test's name, so it must be unique within its suite and hold only characters
// googletest accepts.
struct HostileCommand {
    const char* name;
    // A std::function takes both the lambdas without captures and a named function such as
    // MillionMoveFill.
    std::function<void(TTurtle&)> act;
    // What the picture shows afterwards.
    Drawn drawn;
    // The world position and heading the turtle then has, when fixed.
    double x = kNaN, y = kNaN, heading = kNaN;
    // Whether the window shows what a paint shows. Lines beyond the 32-bit
    // range end where each frame's coordinates saturate, so the window's
    // and the picture's can part there.
    bool asPainted = true;
};

// googletest finds this by argument-dependent lookup and prints the row's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const HostileCommand& c, std::ostream* out) {
    *out << c.name;
}

class HostileCommandTest : public TurtleWindow, public ::testing::WithParamInterface<HostileCommand> {
protected:
    // The record holds unrounded bitmap coordinates, so taking off the origin gives the exact
    // world position. PosX would round it and hide an error of less than a pixel.
    double WorldX() const { return turtle->Turtles(turtle->Num()).x - OriginX; }
    // Bitmap y grows downwards and world y upwards, hence the reversed subtraction: a record at
    // OriginY - 30 is at world y 30.
    double WorldY() const { return OriginY - turtle->Turtles(turtle->Num()).y; }
};

TEST_P(HostileCommandTest, FinishesAndLeavesATurtleThatStillWorks) {
    const HostileCommand& c = GetParam();
    c.act(*turtle);

    const TTurtleRec& t = turtle->Turtles(turtle->Num());
    // An assertion that ends the test: nothing measured from a NaN or infinite position would mean
    // anything.
    ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.heading));
    // NaN is unequal even to itself, so only isnan can tell that the row leaves this value open.
    if (!std::isnan(c.x)) {
        // The tolerance is for arcs, whose end comes from sines and cosines: the half circle of
        // radius -30 need not end at exactly 60.
        EXPECT_NEAR(WorldX(), c.x, 1e-6);
    }
    if (!std::isnan(c.y)) {
        EXPECT_NEAR(WorldY(), c.y, 1e-6);
    }
    if (!std::isnan(c.heading)) {
        EXPECT_NEAR(turtle->Heading(), c.heading, 1e-6);
    }
    // Only the picture is looked at. The cursor is drawn on the window alone, so it does not count
    // as something drawn.
    if (c.drawn == Drawn::Nothing)
        EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    else
        EXPECT_GT(CountNot(Picture(), kWhite), 0);
    // The window shows what a paint shows: the picture and one cursor.
    const raster::Surface shown = Window();
    // The copy in shown was taken before this paint. The order matters: after it, what the
    // commands themselves left on the window can no longer be seen.
    Repaint();
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != Window().pixel(x, y);
    if (c.asPainted) {
        EXPECT_EQ(differ, 0);
    }

    // Clearing sends the turtle home, heading up, with one cursor shown.
    turtle->Pen()->SetColor(kBlack);
    // The pen's colour and state are set whatever the command left, because the black outline
    // counted at the end depends on both.
    turtle->PenDown();
    turtle->SetBGColor(kWhite);
    // The paint comes before the cursor check so that the window holds the cleared picture and one
    // cursor, not remains of cursors drawn by the command.
    Repaint();
    EXPECT_EQ(turtle->PosX(), 0);
    EXPECT_EQ(turtle->PosY(), 0);
    EXPECT_EQ(turtle->Heading(), 0);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading0.txt")), 0);

    // A square 40 across still fills, its outline drawn on top.
    turtle->Brush()->SetColor(kYellow);
    turtle->Brush()->SetStyle(vcl::bsSolid);
    // BeginTwice arrives here with its fill still open, so this begins yet again, and the square
    // must come out the same.
    turtle->BeginFill();
    for (int side = 0; side < 4; ++side) {
        turtle->Forward(40);
        turtle->TurnRight(90);
    }
    turtle->EndFill();
    // Corners at 0 and 40 make the square 41 pixels wide, outline included. 41 * 41 = 1681, less
    // the 160 of the outline, leaves 1521 = 39 * 39.
    EXPECT_EQ(CountColor(Picture(), kYellow), 39 * 39);
    // A thin line leaves out its end pixel, which the next side draws as its start. So each side
    // adds 40 pixels, and no corner is missed or drawn for two sides.
    EXPECT_EQ(CountColor(Picture(), kBlack), 4 * 40);
}

// Gives an empty string when times is zero or negative. The Long row asks for 20000 times 7
// characters, 140000 in all.
std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// A zigzag of a million moves up the picture's middle, filled: rows of
// thousands of edges crossing each other.
void MillionMoveFill(TTurtle& t) {
    t.Brush()->SetColor(kRed);
    // With the pen up the moves draw no lines but still add corners to the fill, so whatever shows
    // in the picture comes from EndFill.
    t.PenUp();
    t.BeginFill();
    // Even steps go to x -100 and odd ones to 100, while y climbs from -50 to 49.9999. At 0.0001 a
    // move, 10000 edges fall within each pixel row.
    for (int i = 0; i < 1000000; ++i) t.SetPos(i % 2 ? 100 : -100, -50 + i * 1e-4);
    // The last corner is the origin, which is also the position the row expects afterwards.
    t.SetPos(0, 0);
    t.EndFill();
    t.PenDown();
}

// Moves with the pen up, since a line from the origin would cross the picture and break the rows
// that expect nothing drawn. The pen is put down again so that the command under test does try to
// draw.
void FarAway(TTurtle& t) {
    t.PenUp();
    // Huge but finite, so the move is taken; an infinite coordinate would be ignored and leave the
    // turtle in the picture.
    t.SetPos(1e300, -1e300);
    t.PenDown();
}

// Text in a font of `height` is as large as text goes: thousands of
// pixels, its letters' ink beyond the picture from the turtle's corner on.
void WriteLargest(TTurtle& t, int height) {
    t.Font()->SetHeight(height);
    const int cell = t.Bitmap()->Canvas()->TextHeight("A");
    // Both ends of the int range must come out at a cell of this size, so the height is limited in
    // either sign. These checks run inside the row's action, so a failure is reported for that
    // row.
    EXPECT_GT(cell, 16000);
    EXPECT_LT(cell, 20000);
    // A second letter must still add width, which it would not if the sum overflowed or stuck at a
    // limit.
    EXPECT_GT(t.Bitmap()->Canvas()->TextWidth("AA"), t.Bitmap()->Canvas()->TextWidth("A"));
    t.Write("A");
    // Leaves an ordinary height for what follows, whatever the height was before.
    t.Font()->SetHeight(-11);
}

// Holds UTF-8 sequences of two, three and four bytes, written as escapes so that the source file's
// encoding does not matter. The literal is split before the e because a hex escape takes in every
// hex digit after it, and e is one.
const std::string kNonAscii = "Gr\xC3\xBC\xC3\x9F""e \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x90\xA2";

// A NaN or infinite argument makes Circle do nothing at all, not even turn. A positive radius
// bends left, so radius 0 with extent 90 ends at heading -90. A negative one bends right: radius
// -30 over 180 degrees goes round (30, 0) and ends at (60, 0), heading 180. Rows with huge values
// leave open what rounding decides; RadiusTinyExtentHuge fixes the position but not the heading.
INSTANTIATE_TEST_SUITE_P(
    Circle, HostileCommandTest,
    ::testing::Values(
        HostileCommand{"RadiusNaN", [](TTurtle& t) { t.Circle(kNaN); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"RadiusInfinite", [](TTurtle& t) { t.Circle(kInf); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"RadiusMinusInfinite", [](TTurtle& t) { t.Circle(-kInf, 90); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"RadiusZeroOnlyTurns", [](TTurtle& t) { t.Circle(0, 90); }, Drawn::Nothing, 0, 0, -90},
        HostileCommand{"RadiusNegative", [](TTurtle& t) { t.Circle(-30, 180); }, Drawn::Something, 60, 0, 180},
        HostileCommand{"RadiusHuge", [](TTurtle& t) { t.Circle(1e300); }, Drawn::Something},
        HostileCommand{"RadiusTinyExtentHuge", [](TTurtle& t) { t.Circle(1e-300, 1e12); }, Drawn::Nothing, 0, 0},
        HostileCommand{"ExtentNaN", [](TTurtle& t) { t.Circle(30, kNaN); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"ExtentInfinite", [](TTurtle& t) { t.Circle(30, kInf); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"ExtentMinusInfinite", [](TTurtle& t) { t.Circle(30, -kInf); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"ExtentHuge", [](TTurtle& t) { t.Circle(30, 1e12); }, Drawn::Something},
        HostileCommand{"BothHuge", [](TTurtle& t) { t.Circle(-1e300, -1e12); }, Drawn::Something, kNaN, kNaN,
                       kNaN, false},
        HostileCommand{"FarAway", [](TTurtle& t) { FarAway(t); t.Circle(50); }, Drawn::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// A dot never moves or turns the turtle. The FarAway dot is 1e300 in size, but its centre is about
// 1.41e300 from the origin, so it cannot reach the picture, while the same dot at the origin does
// draw.
INSTANTIATE_TEST_SUITE_P(
    Dot, HostileCommandTest,
    ::testing::Values(HostileCommand{"Negative", [](TTurtle& t) { t.Dot(-5); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"Zero", [](TTurtle& t) { t.Dot(0); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"BelowHalfAPixel", [](TTurtle& t) { t.Dot(0.49); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"NaN", [](TTurtle& t) { t.Dot(kNaN); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"Infinite", [](TTurtle& t) { t.Dot(kInf); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"Huge", [](TTurtle& t) { t.Dot(1e300); }, Drawn::Something, 0, 0, 0},
                      HostileCommand{"FarAway", [](TTurtle& t) { FarAway(t); t.Dot(1e300); }, Drawn::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing leaves position and heading alone, even for 140000 characters. ZeroByteAndControls
// passes its length of 7, because a string built from the bare literal would end at the zero byte.
// BrokenUtf8 has two bytes that no UTF-8 text contains and a lead byte with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Write, HostileCommandTest,
    ::testing::Values(
        HostileCommand{"Empty", [](TTurtle& t) { t.Write(""); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"Long", [](TTurtle& t) { t.Write(Repeated("turtle ", 20000)); }, Drawn::Something, 0, 0, 0},
        HostileCommand{"NonAscii", [](TTurtle& t) { t.Write(kNonAscii); }, Drawn::Something, 0, 0, 0},
        HostileCommand{"BrokenUtf8", [](TTurtle& t) { t.Write("a\xFF\xFE\xC3"); }, Drawn::Something, 0, 0, 0},
        HostileCommand{"ZeroByteAndControls", [](TTurtle& t) { t.Write(std::string("a\0b\n\tc\r", 7)); },
                       Drawn::Something, 0, 0, 0},
        HostileCommand{"FarAway", [](TTurtle& t) { FarAway(t); t.Write("far"); }, Drawn::Nothing},
        HostileCommand{"FontOfTheMostNegativeHeight", [](TTurtle& t) { WriteLargest(t, INT_MIN); }, Drawn::Nothing, 0,
                       0, 0},
        HostileCommand{"FontOfTheLargestHeight", [](TTurtle& t) { WriteLargest(t, INT_MAX); }, Drawn::Nothing, 0, 0, 0},
        HostileCommand{"FontOfSizesBeyondAnyHeight",
                       [](TTurtle& t) {
                           // In the VCL, Height is -Size * PixelsPerInch / 72. At 96 pixels per
                           // inch this size gives 2147483648, one more than an int holds, so the
                           // height must stop at INT_MAX instead of wrapping to a negative number.
                           t.Font()->SetSize(-1610612736);
                           EXPECT_EQ(t.Font()->Height(), INT_MAX);
                           // The same limit on the other side: four thirds of INT_MAX, negated,
                           // lies below INT_MIN.
                           t.Font()->SetSize(INT_MAX);
                           EXPECT_EQ(t.Font()->Height(), INT_MIN);
                           WriteLargest(t, t.Font()->Height());
                       },
                       Drawn::Nothing, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fill, HostileCommandTest,
    ::testing::Values(HostileCommand{"EndWithoutBegin", [](TTurtle& t) { t.EndFill(); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"BeginTwice",
                                     [](TTurtle& t) {
                                         t.BeginFill();
                                         t.Forward(30);
                                         t.BeginFill();
                                         // The fill begins anew at (0, 30) and is not ended here.
                                         // The black line of Forward is what the row expects to
                                         // see.
                                         t.BeginFill();
                                     },
                                     Drawn::Something, 0, 30, 0},
                      HostileCommand{"EndTwice",
                                     [](TTurtle& t) {
                                         t.BeginFill();
                                         t.Forward(30);
                                         t.TurnRight(90);
                                         t.Forward(30);
                                         // Fills the triangle (0, 0), (0, 30), (30, 30).
                                         t.EndFill();
                                         // No fill is open any more, so this must change nothing.
                                         t.EndFill();
                                     },
                                     Drawn::Something, 30, 30, 90},
                      HostileCommand{"NoMoves",
                                     [](TTurtle& t) {
                                         t.BeginFill();
                                         t.EndFill();
                                     },
                                     Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"AMillionMoves", MillionMoveFill, Drawn::Something, 0, 0, 0},
                      HostileCommand{"FarAway",
                                     [](TTurtle& t) {
                                         t.BeginFill();
                                         // The pen is down, so these moves draw lines as well as
                                         // adding corners. All the coordinates are finite, so each
                                         // move is taken and its pixel coordinates saturate.
                                         t.SetPos(1e300, 0);
                                         t.SetPos(-1e300, -1e300);
                                         t.SetPos(0, 1e300);
                                         t.EndFill();
                                     },
                                     Drawn::Something}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Heading, HostileCommandTest,
    ::testing::Values(HostileCommand{"NaN", [](TTurtle& t) { t.SetHeading(kNaN); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"Infinite", [](TTurtle& t) { t.SetHeading(kInf); }, Drawn::Nothing, 0, 0, 0},
                      HostileCommand{"MinusInfinite", [](TTurtle& t) { t.SetHeading(-kInf); }, Drawn::Nothing, 0, 0,
                                     0},
                      HostileCommand{"HugeThenMoving",
                                     [](TTurtle& t) {
                                         // Subtracting 360 again and again would never end here:
                                         // 1e300 - 360 is 1e300 in a double. The direction that
                                         // results is left open; only a line has to appear.
                                         t.SetHeading(1e300);
                                         t.Forward(20);
                                     },
                                     Drawn::Something},
                      HostileCommand{"StampFarAwayAndTall",
                                     [](TTurtle& t) {
                                         t.SetTurtleHeight(INT_MAX);
                                         t.Stamp();
                                         FarAway(t);
                                         t.Stamp();
                                         // The test body compares the cursor with a dump made at
                                         // height 12, so the height has to be put back.
                                         t.SetTurtleHeight(12);
                                     },
                                     Drawn::Something, kNaN, kNaN, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A turtle position, a point to ask about and the two answers, which are compared exactly, without
// a tolerance.
struct HostileBearing {
    const char* name;
    double fromX, fromY;
    double x, y;
    // NaN where NaN is the answer.
    double distance;
    // Degrees clockwise from straight up, negative to the left: right is 90, below 180, up and
    // left -45.
    double towards;
};

void PrintTo(const HostileBearing& c, std::ostream* out) {
    *out << c.name;
}

class HostileBearingTest : public TurtleWindow, public ::testing::WithParamInterface<HostileBearing> {};

// Each is a plain function of the two points: NaN in, NaN out; the point
// the turtle stands on is 0 away at heading 0, however far out it is.
TEST_P(HostileBearingTest, AnswersAsTheFormulaDoesAndChangesNothing) {
    const HostileBearing c = GetParam();
    // Only the position matters here, so the turtle gets there without drawing.
    turtle->PenUp();
    turtle->SetPos(c.fromX, c.fromY);
    const TTurtleRec before = turtle->Turtles(0);
    // Plain equality would reject a correct NaN, as NaN equals nothing. Infinities do equal
    // themselves and need no special case. EXPECT_PRED2 prints both values when this returns
    // false.
    const auto same = [](double expected, double actual) {
        return std::isnan(expected) ? std::isnan(actual) : expected == actual;
    };
    EXPECT_PRED2(same, c.distance, turtle->Distance(c.x, c.y));
    EXPECT_PRED2(same, c.towards, turtle->Towards(c.x, c.y));
    // Exact equality, since a query must not touch the record even in its last bit.
    EXPECT_EQ(turtle->Turtles(0).x, before.x);
    EXPECT_EQ(turtle->Turtles(0).y, before.y);
    EXPECT_EQ(turtle->Turtles(0).heading, before.heading);
}

// In LargestDoubles squaring 1e308 would overflow to infinity, though the true distance, about
// 1.41e308, still fits a double; std::hypot avoids the squares. In ItselfFarAway the origin's
// offset vanishes in 1e300, so both points are the same number and the distance is exactly 0.
INSTANTIATE_TEST_SUITE_P(
    Points, HostileBearingTest,
    ::testing::Values(HostileBearing{"ItselfFarAway", 1e300, -1e300, 1e300, -1e300, 0, 0},
                      HostileBearing{"NaNX", 0, 0, kNaN, 0, kNaN, kNaN},
                      HostileBearing{"NaNY", 0, 0, 0, kNaN, kNaN, kNaN},
                      HostileBearing{"InfinitelyRight", 0, 0, kInf, 0, kInf, 90},
                      HostileBearing{"InfinitelyBelow", 0, 0, 0, -kInf, kInf, 180},
                      HostileBearing{"InfinitelyUpLeft", 0, 0, -kInf, kInf, kInf, -45},
                      HostileBearing{"LargestDoubles", 0, 0, 1e308, -1e308, std::hypot(1e308, 1e308), 135}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turtle_test
