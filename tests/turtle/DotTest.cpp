// Dots: discs of the pen's colour around the turtle, on the bitmap and the
// window alike.
#include <cmath>
#include <numbers>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

// Draws dots of various diameters on a shown window and inspects the bitmap pixel by pixel, then
// hides the cursor and checks that the window equals the bitmap. The parameterised suite checks
// shape, colour and area for ordinary sizes; the two plain tests cover a size beyond the picture
// and sizes that draw nothing.
struct DotCase {
    const char* name;
    double diameter;
};

void PrintTo(const DotCase& c, std::ostream* out) {
    *out << c.name;
}

class DotTest : public TurtleWindow, public ::testing::WithParamInterface<DotCase> {};

TEST_P(DotTest, IsADiscOfThePenColourAroundTheTurtle) {
    const double d = GetParam().diameter;
    turtle->Pen()->SetColor(kRed);
    // Neither the pen's width nor its being up may matter: a 7 pixel outline would reach about 3.5
    // pixels past the rim and fail the 0.75 allowance below.
    turtle->Pen()->SetWidth(7);
    turtle->PenUp();
    turtle->SetPos(20, -10);
    turtle->Dot(d);
    const double cx = BitmapX(20), cy = BitmapY(-10);
    int outside = 0;
    for (int y = 0; y < Picture().height(); ++y)
        for (int x = 0; x < Picture().width(); ++x)
            if (Picture().pixel(x, y) != kWhite && (Picture().pixel(x, y) != kRed || std::hypot(x - cx, y - cy) > d / 2 + 0.75))
                ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(Picture().pixel(BitmapX(20), BitmapY(-10)), kRed);
    // The extra 2 pixels matter for tiny dots: diameter 1 has area 0.79, so one or two red pixels
    // pass, while diameter 40 must light 1257 give or take 316.
    EXPECT_NEAR(CountColor(Picture(), kRed), std::numbers::pi * d * d / 4, 0.25 * std::numbers::pi * d * d / 4 + 2);
    turtle->HideCursor();
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DotTest,
                         ::testing::Values(DotCase{"One", 1}, DotCase{"Three", 3}, DotCase{"Ten", 10},
                                           DotCase{"Eleven", 11}, DotCase{"Forty", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurtleWindow, DotLargerThanThePictureCoversItAll) {
    turtle->Pen()->SetColor(kRed);
    // The diameter is far outside the range of int.
    turtle->Dot(1e300);
    EXPECT_EQ(CountNot(Picture(), kRed), 0);
    turtle->HideCursor();
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
}

TEST_F(TurtleWindow, DotOfNoSizeDrawsNothing) {
    turtle->Dot(0.4);
    turtle->Dot(-5);
    turtle->Dot(std::nan(""));
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    turtle->HideCursor();
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
}

}  // namespace
}  // namespace turtle_test
