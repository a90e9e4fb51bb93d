// The learner's page (docs/learn.md): each of its steps drawn as it
// stands there, on a turtle of a shown window, with what it should leave
// in the picture.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

constexpr raster::Color kBlue = 0xFF0000;
constexpr raster::Color kLime = 0x00FF00;
constexpr raster::Color kGreen = 0x008000;

class Learn : public TurtleWindow {
protected:
    // A world point's colour in the picture.
    raster::Color At(int x, int y) const { return Picture().pixel(BitmapX(x), BitmapY(y)); }
};

TEST_F(Learn, ASquareIsFourSidesAndFourQuarterTurns) {
    TTurtle& t = *turtle;
    for (int side = 0; side < 4; ++side) {
        t.Forward(100);
        t.TurnRight(90);
    }
    for (const auto& [x, y] : {std::pair{0, 50}, {50, 100}, {100, 50}, {50, 0}})
        EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_EQ(t.PosX(), 0);
    EXPECT_EQ(t.PosY(), 0);
}

TEST_F(Learn, APenLiftedMovesWithoutDrawingAndHomeGoesBack) {
    TTurtle& t = *turtle;
    t.PenUp();
    t.SetPos(-150, 100);
    t.PenDown();
    t.Forward(50);
    t.Home();
    EXPECT_EQ(At(-75, 50), kWhite) << "moved with the pen up";
    EXPECT_EQ(At(-150, 125), kBlack);
    EXPECT_EQ(t.PosX(), 0);
    EXPECT_EQ(t.Heading(), 0);
}

TEST_F(Learn, ColoursAndWidthsComeFromThePen) {
    TTurtle& t = *turtle;
    t.Pen()->SetColor(vcl::clBlue);
    t.Pen()->SetWidth(5);
    t.Forward(80);
    for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(At(dx, 40), kBlue) << dx;
    EXPECT_EQ(At(3, 40), kWhite);
}

TEST_F(Learn, AFilledCircleAndADot) {
    TTurtle& t = *turtle;
    t.Brush()->SetColor(vcl::clLime);
    t.BeginFill();
    t.Circle(60);
    t.EndFill();
    t.Dot(20);
    // The circle lies to the turtle's left: its centre 60 pixels left.
    EXPECT_EQ(At(-60, 30), kLime);
    EXPECT_EQ(At(-60, -30), kLime);
    EXPECT_EQ(At(30, 0), kWhite);
    EXPECT_EQ(At(4, 4), kBlack) << "the dot in the pen's colour";
}

TEST_F(Learn, AHiddenTurtleJumpsAndDrawsAPentagon) {
    TTurtle& t = *turtle;
    t.HideTurtle();
    t.Teleport(100, -100);
    t.Circle(40, 360, 5);   // a pentagon
    EXPECT_EQ(WindowDiffersFromBitmap(t), 0) << "no triangle while it drew";
    t.ShowTurtle();
    EXPECT_GT(WindowDiffersFromBitmap(t), 0);
    EXPECT_EQ(At(50, -50), kWhite) << "the jump drew nothing";
    EXPECT_EQ(At(100, -100), kBlack) << "the pentagon starts where it landed";
    EXPECT_GT(CountNot(Picture(), kWhite), 200);
}

TEST_F(Learn, SeveralTurtlesEachWithItsOwnColour) {
    TTurtle& t = *turtle;
    t.SetNum(1);
    t.Pen()->SetColor(vcl::clGreen);
    t.TurnRight(120);
    t.Forward(100);
    t.SetNum(0);   // back to the first turtle
    EXPECT_EQ(t.Num(), 0);
    EXPECT_EQ(t.Turtles(1).color, vcl::clGreen);
    EXPECT_EQ(t.Turtles(0).color, vcl::clBlack);
    // Turtle 1 went 100 pixels at 120 degrees: right and down.
    EXPECT_EQ(At(43, -25), kGreen);
    t.Forward(30);
    EXPECT_EQ(At(0, 15), kBlack);
}

TEST_F(Learn, WordsAndSaving) {
    TTurtle& t = *turtle;
    const std::string file =
        (std::filesystem::temp_directory_path() / ("learn-" + std::to_string(getpid()) + ".png")).string();
    t.Write("Hello");
    t.Bitmap()->SaveToFile(file);
    vcl::TBitmap saved;
    saved.LoadFromFile(file);
    EXPECT_EQ(saved.Width(), t.CanvasWidth());
    EXPECT_GT(CountNot(saved.Surface(), kWhite), 20) << "the word is in the file";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace turtle_test
