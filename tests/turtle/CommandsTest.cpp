// The commands beyond moving and turning: circles, text, stamps, absolute
// headings, going home and bearings, each on a shown window, leaving the
// window as the bitmap plus one cursor.
#include <cmath>
#include <numbers>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

using turtle_module::OriginX;
using turtle_module::OriginY;

class Commands : public TurtleWindow {
protected:
    // World coordinates of the current turtle, unrounded.
    double WorldX() const { return turtle->Turtles(turtle->Num()).x - OriginX; }
    double WorldY() const { return OriginY - turtle->Turtles(turtle->Num()).y; }

    // Taking the cursor off leaves the window as the bitmap only when each
    // command took off the cursor it found and put back one.
    void ExpectOneCursorOverThePicture() {
        turtle->HideCursor();
        EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
    }
};

struct CircleCase {
    double radius;
    double extent;
    // Where the turtle ends, from the origin heading up, and its heading.
    double endX;
    double endY;
    double heading;
};

void PrintTo(const CircleCase& c, std::ostream* out) {
    *out << "radius " << c.radius << ", extent " << c.extent;
}

class CircleTest : public Commands, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleTest, DrawsTheArcWithinHalfAPixelAndTurnsByTheExtent) {
    const CircleCase c = GetParam();
    turtle->Circle(c.radius, c.extent);

    EXPECT_NEAR(WorldX(), c.endX, 1e-9);
    EXPECT_NEAR(WorldY(), c.endY, 1e-9);
    EXPECT_DOUBLE_EQ(turtle->Heading(), c.heading);
    // The centre lies `radius` to the left of a turtle heading up. Each
    // chord lies within half a pixel of the circle, the line drawn for it
    // between its rounded ends within 0.71 of the chord, and a thin line's
    // pixels within half a pixel of it.
    const double cx = BitmapX(0) - c.radius, cy = BitmapY(0);
    const double r = std::fabs(c.radius);
    int drawn = 0, astray = 0;
    for (int y = 0; y < Picture().height(); ++y)
        for (int x = 0; x < Picture().width(); ++x) {
            if (Picture().pixel(x, y) == kWhite) continue;
            ++drawn;
            if (std::fabs(std::hypot(x - cx, y - cy) - r) > 1.75) ++astray;
        }
    EXPECT_EQ(astray, 0);
    // An arc of a thin line lights about one pixel for each pixel of its length.
    const double length = r * std::fabs(std::fmod(c.extent, 360.0) == 0 ? 360 : std::fmod(c.extent, 360.0)) * std::numbers::pi / 180;
    EXPECT_GT(drawn, 0.7 * length);
    EXPECT_LT(drawn, 1.5 * length + 2);
    ExpectOneCursorOverThePicture();
}

INSTANTIATE_TEST_SUITE_P(Arcs, CircleTest,
                         ::testing::Values(CircleCase{50, 360, 0, 0, 0}, CircleCase{50, 90, -50, 50, -90},
                                           CircleCase{-50, 90, 50, 50, 90}, CircleCase{50, -90, -50, -50, 90},
                                           CircleCase{30, 180, -60, 0, -180}, CircleCase{200, 45, -200 + 200 * M_SQRT1_2, 200 * M_SQRT1_2, -45},
                                           CircleCase{100, 720, 0, 0, 0}, CircleCase{5, 360, 0, 0, 0},
                                           CircleCase{2000, 8, -2000 + 2000 * std::cos(8 * std::numbers::pi / 180), 2000 * std::sin(8 * std::numbers::pi / 180), -8}),
                         [](const auto& info) {
                             return "Radius" + NameOf(info.param.radius) + "Extent" + NameOf(info.param.extent);
                         });

TEST_F(Commands, CircleCoversEveryDirectionAroundItsCentre) {
    turtle->Circle(120);
    std::array<bool, 360> seen{};
    const double cx = BitmapX(-120), cy = BitmapY(0);
    for (int y = 0; y < Picture().height(); ++y)
        for (int x = 0; x < Picture().width(); ++x)
            if (Picture().pixel(x, y) != kWhite) {
                const double a = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi + 180;
                seen[static_cast<std::size_t>(a) % 360] = true;
            }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

TEST_F(Commands, CircleOfNoSizeOrNoValueDrawsNothing) {
    turtle->Circle(0, 90);
    EXPECT_DOUBLE_EQ(turtle->Heading(), -90);
    turtle->Circle(std::nan(""), 90);
    turtle->Circle(50, INFINITY);
    turtle->Circle(50, 0);
    EXPECT_DOUBLE_EQ(turtle->Heading(), -90);
    EXPECT_EQ(WorldX(), 0);
    EXPECT_EQ(WorldY(), 0);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    ExpectOneCursorOverThePicture();
}

TEST_F(Commands, CircleWithThePenUpOnlyMoves) {
    turtle->PenUp();
    turtle->Circle(40, 180);
    EXPECT_NEAR(WorldX(), -80, 1e-9);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
}

TEST_F(Commands, SetHeadingIsAbsoluteAndRedrawsTheCursor) {
    turtle->TurnLeft(100);
    turtle->SetHeading(30);
    EXPECT_EQ(turtle->Heading(), 30);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading30.txt")), 0);
    turtle->SetHeading(std::nan(""));
    turtle->SetHeading(-INFINITY);
    EXPECT_EQ(turtle->Heading(), 30);
    EXPECT_EQ(CursorDifferences(0, 0, LoadDump("cursor_heading30.txt")), 0);
    turtle->Forward(100);
    EXPECT_EQ(turtle->PosX(), 50);
    EXPECT_EQ(turtle->PosY(), 87);
    ExpectOneCursorOverThePicture();
}

TEST_F(Commands, HomeDrawsBackToTheOriginAndHeadsUp) {
    turtle->PenUp();
    turtle->SetPos(0, -40);
    turtle->SetHeading(135);
    turtle->PenDown();
    turtle->Home();
    EXPECT_EQ(WorldX(), 0);
    EXPECT_EQ(WorldY(), 0);
    EXPECT_EQ(turtle->Heading(), 0);
    // The line home, from (0, -40) up to but not including the origin,
    // below the cursor that now points up.
    EXPECT_EQ(CountColor(Picture(), kBlack), 40);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(-1)), kBlack);
    EXPECT_EQ(Picture().pixel(BitmapX(0), BitmapY(0)), kWhite);
    // Where the line is not, the window shows the cursor pointing up.
    const raster::Surface cursorUp = LoadDump("cursor_heading0.txt");
    int differences = 0;
    for (int y = 0; y < cursorUp.height(); ++y)
        for (int x = 0; x < cursorUp.width(); ++x)
            if (Picture().pixel(BitmapX(0) - 20 + x, BitmapY(0) - 20 + y) == kWhite &&
                Window().pixel(WindowX(0) - 20 + x, WindowY(0) - 20 + y) != cursorUp.pixel(x, y))
                ++differences;
    EXPECT_EQ(differences, 0);
    ExpectOneCursorOverThePicture();
}

struct BearingCase {
    const char* name;
    double fromX, fromY;
    double x, y;
    double distance;
    double towards;
};

void PrintTo(const BearingCase& c, std::ostream* out) {
    *out << c.name;
}

class BearingTest : public Commands, public ::testing::WithParamInterface<BearingCase> {};

TEST_P(BearingTest, MeasuresInWorldCoordinatesWithTheHeadingConvention) {
    const BearingCase c = GetParam();
    turtle->PenUp();
    turtle->SetPos(c.fromX, c.fromY);
    turtle->SetHeading(77);  // the turtle's own heading plays no part
    EXPECT_DOUBLE_EQ(turtle->Distance(c.x, c.y), c.distance);
    EXPECT_DOUBLE_EQ(turtle->Towards(c.x, c.y), c.towards);
}

INSTANTIATE_TEST_SUITE_P(Points, BearingTest,
                         ::testing::Values(BearingCase{"Up", 0, 0, 0, 10, 10, 0},
                                           BearingCase{"Right", 0, 0, 10, 0, 10, 90},
                                           BearingCase{"Down", 0, 0, 0, -10, 10, 180},
                                           BearingCase{"Left", 0, 0, -10, 0, 10, -90},
                                           BearingCase{"UpRight", 0, 0, 7, 7, 7 * M_SQRT2, 45},
                                           BearingCase{"DownLeft", 0, 0, -3, -3, 3 * M_SQRT2, -135},
                                           BearingCase{"FromElsewhere", 10, 10, 13, 14, 5, std::atan2(3, 4) * 180 / std::numbers::pi},
                                           BearingCase{"StraightBelow", 10, 10, 10, 0, 10, 180},
                                           BearingCase{"Itself", 10, -20, 10, -20, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, TowardsGivesTheHeadingThatReachesThePoint) {
    turtle->PenUp();
    turtle->SetPos(-30, 12);
    turtle->SetHeading(turtle->Towards(90, -40));
    turtle->Forward(turtle->Distance(90, -40));
    EXPECT_NEAR(WorldX(), 90, 1e-9);
    EXPECT_NEAR(WorldY(), -40, 1e-9);
}

TEST_F(Commands, StampLeavesTheCursorTriangleInThePicture) {
    turtle->SetHeading(30);
    turtle->Stamp();
    turtle->PenUp();
    turtle->Forward(100);
    const raster::Surface triangle = LoadDump("cursor_heading30.txt");
    EXPECT_EQ(CountDifferences(Picture(), BitmapX(0) - 20, BitmapY(0) - 20, triangle), 0);
    EXPECT_EQ(CountNot(Picture(), kWhite), CountNot(triangle, kWhite));
    EXPECT_EQ(CountDifferences(Window(), WindowX(0) - 20, WindowY(0) - 20, triangle), 0);
    Repaint();
    EXPECT_EQ(CountDifferences(Window(), WindowX(0) - 20, WindowY(0) - 20, triangle), 0);
    ExpectOneCursorOverThePicture();
}

TEST_F(Commands, StampDrawsInTheTurtlesColourAndWidthInCopyMode) {
    turtle->Pen()->SetColor(kRed);
    turtle->Pen()->SetWidth(3);
    turtle->Bitmap()->Canvas()->Pen()->SetMode(vcl::pmXor);
    turtle->Stamp();
    turtle->Stamp();  // copy mode: a second stamp changes nothing
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Pen()->Mode(), vcl::pmXor);
    turtle->HideCursor();
    const raster::Surface wide = LoadDump("cursor_width3_red.txt");
    EXPECT_EQ(CountDifferences(Picture(), BitmapX(0) - 20, BitmapY(0) - 20, wide), 0);
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
}

TEST_F(Commands, WriteDrawsTheTextInTheFontWithoutABox) {
    turtle->Font()->SetColor(kRed);
    turtle->Font()->SetHeight(-16);
    turtle->Brush()->SetColor(vcl::clBlue);  // a box would show in blue
    turtle->PenUp();
    turtle->SetPos(-40, 30);
    turtle->Write("Garden");

    // The same text from the canvas, drawn transparently on a fresh bitmap.
    vcl::TBitmap expected;
    expected.SetWidth(Picture().width());
    expected.SetHeight(Picture().height());
    expected.Canvas()->Font()->Assign(turtle->Font());
    expected.Canvas()->Brush()->SetStyle(vcl::bsClear);
    expected.Canvas()->TextOut(BitmapX(-40), BitmapY(30), "Garden");
    EXPECT_GT(CountColor(Picture(), kRed), 20);
    EXPECT_EQ(CountColor(Picture(), kRed) + CountColor(Picture(), kWhite), Picture().width() * Picture().height());
    EXPECT_EQ(CountDifferences(Picture(), 0, 0, expected.Surface()), 0);
    EXPECT_EQ(turtle->Brush()->Style(), vcl::bsSolid);
    EXPECT_EQ(turtle->Bitmap()->Canvas()->Brush()->Style(), vcl::bsSolid);
    ExpectOneCursorOverThePicture();
}

TEST_F(Commands, CommandsActOnTheCurrentTurtleOnly) {
    turtle->SetNum(3);
    turtle->SetHeading(90);
    turtle->Circle(20, 90);
    turtle->SetNum(0);
    EXPECT_EQ(turtle->Heading(), 0);
    EXPECT_EQ(WorldX(), 0);
    turtle->SetNum(3);
    EXPECT_DOUBLE_EQ(turtle->Heading(), 0);
    EXPECT_NEAR(WorldX(), 20, 1e-9);
    EXPECT_NEAR(WorldY(), 20, 1e-9);
}

}  // namespace
}  // namespace turtle_test
