// The figure routines called directly, from a fresh window where turtle 0
// stands at the world origin facing up.
#include <gtest/gtest.h>

#include <ostream>

#include "DemoWindow.h"
#include "turtle/TurtleModule.h"
#include "vcl/SysUtils.h"

namespace demo_test {
namespace {

class Figure : public DemoWindow {
protected:
    const TTurtleRec& Turtle() const { return form_->Turtle1->Turtles(0); }
    WorldPoint Position() const {
        return {Turtle().x - turtle_module::OriginX, turtle_module::OriginY - Turtle().y};
    }
    // Whether a line of the figure (black, the fresh turtle's colour) passes
    // within a pixel of the world point.
    bool DrawnNear(WorldPoint p) const {
        const vcl::TPoint b = ToBitmap(p);
        const raster::Surface& s = form_->Turtle1->Bitmap()->Surface();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (s.pixel(b.X + dx, b.Y + dy) == vcl::clBlack) return true;
            }
        }
        return false;
    }
};

struct KochCase {
    const char* name;
    const char* edit1;
    double length;
    WorldPoint end;
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const KochCase& c, std::ostream* os) { *os << c.name; }


class Koch0Length : public Figure, public testing::WithParamInterface<KochCase> {};

// Up from the origin, the generator ends 2d + d cos 60 * 2 = 3d higher; one
// straight segment ends d higher.
TEST_P(Koch0Length, ComparesTheThresholdWithTheExactLengthAndRoundsIt) {
    const KochCase& c = GetParam();
    form_->Edit1->SetText(c.edit1);

    form_->Koch0(c.length);

    EXPECT_NEAR(Position().x, c.end.x, 1e-9);
    EXPECT_NEAR(Position().y, c.end.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Koch0Length,
    testing::Values(
        KochCase{"ThresholdBelowFractionalLength", "100", 100.4, {0, 300}},
        KochCase{"ThresholdAboveFractionalLength", "100", 99.6, {0, 100}},
        KochCase{"ThresholdEqualLength", "100", 100, {0, 100}},
        KochCase{"LengthRoundedUpFromAHalf", "10", 86.5, {0, 261}},
        KochCase{"LengthRoundedDownBelowAHalf", "10", 86.49, {0, 258}},
        KochCase{"NegativeLengthRoundsTowardsZero", "0", -2.7, {0, -2}},
        KochCase{"NegativeHalfRoundsToZero", "0", -0.5, {0, 0}},
        // Just below a half: the sum with 0.5 stays below 1 and truncates
        // to 0 (a double sum would round it up to 1).
        KochCase{"JustBelowAHalf", "1", 0.49999999999999994, {0, 0}},
        KochCase{"NegativeThresholdDrawsTheGenerator", "-5", 10, {0, 30}}),
    [](const testing::TestParamInfo<KochCase>& info) { return std::string(info.param.name); });

struct AngleCase {
    const char* name;
    const char* angle;
    double heading;
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }


class Koch0Angle : public Figure, public testing::WithParamInterface<AngleCase> {};

// Turns of -angle, 2 * angle and -angle on the 32-bit integer, from heading
// 0; each turn brings the heading back by one 360 when it falls below -180.
TEST_P(Koch0Angle, NegatesAndDoublesTheAngleWith32BitWrapAround) {
    const AngleCase& c = GetParam();
    form_->Edit2->SetText(c.angle);

    form_->Koch0(100);

    EXPECT_EQ(Turtle().heading, c.heading);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Koch0Angle,
    testing::Values(
        AngleCase{"Sixty", "60", 0},
        AngleCase{"MinusSixty", "-60", 0},
        // -(-2^31) wraps to -2^31, 2 * -2^31 to 0.
        AngleCase{"MostNegative", "-2147483648", -2147483648.0 * 2 + 1080},
        // 2 * (2^31 - 1) wraps to -2.
        AngleCase{"MostPositive", "2147483647", -2147483647.0 * 2 - 2 + 1080},
        // 2 * 2^30 wraps to -2^31.
        AngleCase{"DoublingOverflows", "1073741824", -1073741824.0 * 2 - 2147483648.0 + 1080},
        AngleCase{"HexadecimalMinusOne", "$FFFFFFFF", 0}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST_F(Figure, Koch0StopsAtABadAngleAfterTheFirstSegment) {
    form_->Edit2->SetText("6O");

    EXPECT_THROW(form_->Koch0(100), vcl::EConvertError);

    EXPECT_NEAR(Position().x, 0, 1e-9);
    EXPECT_NEAR(Position().y, 100, 1e-9);
    EXPECT_EQ(Turtle().heading, 0);
    EXPECT_TRUE(DrawnNear({0, 50}));
    EXPECT_FALSE(DrawnNear({0, 150}));
}

TEST_F(Figure, Koch0LetsTheConversionErrorPropagateWithTheWholeText) {
    form_->Edit1->SetText(" 1 0");
    try {
        form_->Koch0(100);
        FAIL() << "no conversion error";
    } catch (const vcl::EConvertError& e) {
        EXPECT_EQ(e.Message(), "' 1 0' ist kein gültiger Integerwert");
    }
    EXPECT_NEAR(Position().y, 0, 1e-9);
}

TEST_F(Figure, PythagorasOf100PassesThroughTheFigureCorners) {
    form_->Pythagoras(100);

    const std::vector<WorldPoint> corners = {
        {0, 0},         {0, 100},       {-43.5, 175.3}, {31.8, 218.8},  {75.3, 143.5},
        {118.6, 168.5}, {143.6, 125.2}, {100.3, 100.2}, {100.3, 0.2},   {0.3, 0.2}};
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const WorldPoint a = corners[i], b = corners[i + 1];
        EXPECT_TRUE(DrawnNear(a)) << "corner " << i;
        EXPECT_TRUE(DrawnNear({(a.x + b.x) / 2, (a.y + b.y) / 2})) << "side " << i;
    }
    // The triangle's sides are not drawn: its two legs and the square's top.
    EXPECT_FALSE(DrawnNear({(0 + 75.3) / 2, (100 + 143.5) / 2}));
    EXPECT_FALSE(DrawnNear({(75.3 + 100.3) / 2, (143.5 + 100.2) / 2}));
    EXPECT_FALSE(DrawnNear({50, 100}));

    EXPECT_NEAR(Position().x, 0.3, 0.05);
    EXPECT_NEAR(Position().y, 0.2, 0.05);
    EXPECT_EQ(Turtle().heading, 0);
}

TEST_F(Figure, PythagorasStartedFacingMinus180EndsFacing180) {
    form_->Turtle1->TurnLeft(180);
    ASSERT_EQ(Turtle().heading, -180);

    form_->Pythagoras(100);

    EXPECT_EQ(Turtle().heading, 180);
    EXPECT_NEAR(Position().x, -0.3, 0.05);
    EXPECT_NEAR(Position().y, -0.2, 0.05);
}

TEST_F(Figure, PythagorasBelowOneDoesNothing) {
    for (double size : {0.99, 0.0, -100.0}) {
        form_->Pythagoras(size);
        EXPECT_EQ(Turtle().x, turtle_module::OriginX) << size;
        EXPECT_EQ(Turtle().y, turtle_module::OriginY) << size;
        EXPECT_EQ(Turtle().heading, 0) << size;
    }
    EXPECT_TRUE(PixelsOf(form_->Turtle1->Bitmap()->Surface(), vcl::clBlack).empty());
}

}  // namespace
}  // namespace demo_test
