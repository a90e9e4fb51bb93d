// The commands learners reach for: SetX and SetY, Teleport, Filling, a dot
// in a colour of its own, a circle as a polygon of so many sides, and
// turtles that hide and show on their own.
#include <cmath>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

constexpr raster::Color kBlue = 0xFF0000;

class LearnerCommands : public TurtleWindow {
protected:
    raster::Color At(int x, int y) const { return Picture().pixel(BitmapX(x), BitmapY(y)); }
    double WorldX() const { return turtle->Turtles(turtle->Num()).x - turtle_module::OriginX; }
    double WorldY() const { return turtle_module::OriginY - turtle->Turtles(turtle->Num()).y; }
};

TEST_F(LearnerCommands, SetXAndSetYMoveAlongOneAxis) {
    turtle->SetY(40);
    EXPECT_EQ(WorldX(), 0);
    EXPECT_EQ(WorldY(), 40);
    EXPECT_EQ(At(0, 20), kBlack);
    turtle->SetX(-30.5);
    EXPECT_EQ(WorldX(), -30.5);
    EXPECT_EQ(WorldY(), 40);
    EXPECT_EQ(At(-15, 40), kBlack);
    turtle->PenUp();
    turtle->SetX(60);
    EXPECT_EQ(At(30, 40), kWhite) << "the pen was up";
}

TEST_F(LearnerCommands, TeleportDrawsNothingAndLeavesThePenAsItWas) {
    ASSERT_TRUE(turtle->PenIsDown());
    turtle->Teleport(80, -60);
    EXPECT_EQ(WorldX(), 80);
    EXPECT_EQ(WorldY(), -60);
    EXPECT_EQ(CountNot(Picture(), kWhite), 0);
    EXPECT_TRUE(turtle->PenIsDown());
    turtle->Forward(20);
    EXPECT_EQ(At(80, -50), kBlack);
}

TEST_F(LearnerCommands, FillingTellsWhetherTheCurrentTurtleTracesAnOutline) {
    EXPECT_FALSE(turtle->Filling());
    turtle->BeginFill();
    EXPECT_TRUE(turtle->Filling());
    turtle->SetNum(1);
    EXPECT_FALSE(turtle->Filling()) << "another turtle";
    turtle->SetNum(0);
    turtle->EndFill();
    EXPECT_FALSE(turtle->Filling());
}

TEST_F(LearnerCommands, ADotInAColourOfItsOwn) {
    turtle->Dot(10, vcl::clBlue);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(3, 3), kBlue);
    EXPECT_EQ(turtle->Turtles(0).color, vcl::clBlack) << "the turtle keeps its colour";
    turtle->Teleport(50, 0);
    turtle->Dot(10);
    EXPECT_EQ(At(50, 0), kBlack);
}

TEST_F(LearnerCommands, ACircleOfFourStepsIsASquare) {
    turtle->Circle(50, 360, 4);
    // The chords of a quarter each: corners 50 pixels left and right of
    // the circle's centre, which lies 50 to the turtle's left.
    EXPECT_EQ(At(-50, 50), kBlack) << "the top corner";
    EXPECT_EQ(At(-25, 25), kBlack) << "half way along the first side";
    EXPECT_EQ(At(-15, 35), kWhite) << "on the circle, off the square";
    EXPECT_NEAR(WorldX(), 0, 1e-9);
    EXPECT_NEAR(WorldY(), 0, 1e-9);
    EXPECT_EQ(turtle->Heading(), 0);
}

TEST_F(LearnerCommands, StepsBelowOneAreChosenAsForAnyCircle) {
    turtle->Circle(60, 270, 0);
    const raster::Surface chosen = Picture();
    const TTurtleRec after = turtle->Turtles(0);
    turtle->Clear();
    turtle->Circle(60, 270);
    EXPECT_EQ(CountDifferences(Picture(), 0, 0, chosen), 0);
    EXPECT_EQ(turtle->Turtles(0).x, after.x);
    EXPECT_EQ(turtle->Turtles(0).heading, after.heading);
    const double before = turtle->Heading();
    turtle->Circle(60, 90, -3);
    EXPECT_EQ(turtle->Heading(), std::remainder(before - 90, 360.0));
}

TEST_F(LearnerCommands, AHiddenTurtleDrawsWithoutShowingAndShowsAgain) {
    ASSERT_GT(WindowDiffersFromBitmap(*turtle), 0) << "the cursor shows";
    EXPECT_TRUE(turtle->IsVisible());
    turtle->HideTurtle();
    EXPECT_FALSE(turtle->IsVisible());
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0) << "the cursor went";
    turtle->Forward(60);
    turtle->TurnRight(30);
    EXPECT_EQ(At(0, 30), kBlack) << "it still draws";
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
    Repaint();
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0) << "a paint leaves it hidden";
    turtle->Stamp();
    EXPECT_GT(CountNot(Picture(), kWhite), 60) << "a stamp still stamps";
    turtle->HideTurtle();
    turtle->ShowTurtle();
    EXPECT_TRUE(turtle->IsVisible());
    EXPECT_GT(WindowDiffersFromBitmap(*turtle), 0) << "the cursor is back where it stands";
    turtle->ShowTurtle();
    turtle->HideTurtle();
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0) << "shown twice, hidden once";
}

TEST_F(LearnerCommands, EachTurtleHidesOnItsOwnAndHideCursorHidesAll) {
    turtle->SetNum(1);
    turtle->Forward(50);
    turtle->HideTurtle();
    turtle->SetNum(0);
    EXPECT_TRUE(turtle->IsVisible());
    Repaint();
    // Turtle 0's cursor alone: what shows lies near the origin.
    const int shown = WindowDiffersFromBitmap(*turtle);
    EXPECT_GT(shown, 0);
    turtle->SetNum(1);
    EXPECT_FALSE(turtle->IsVisible());
    turtle->ShowTurtle();
    EXPECT_GT(WindowDiffersFromBitmap(*turtle), shown);
    turtle->HideCursor();
    EXPECT_FALSE(turtle->IsVisible());
    turtle->ShowTurtle();
    EXPECT_FALSE(turtle->IsVisible()) << "HideCursor is for good";
}

// The reference's examples of these commands, as they stand there.
TEST_F(LearnerCommands, TheReferenceExamplesDrawWhatTheySay) {
    TTurtle* Turtle = turtle;
    Turtle->Circle(50, 360, 6);  // a hexagon in the circle of radius 50
    EXPECT_EQ(At(-50, 43), kBlack) << "the top side, from (-25, 43.3) to (-75, 43.3)";
    Turtle->Dot(12, vcl::clBlue);
    EXPECT_EQ(At(0, 0), kBlue);
    Turtle->SetX(80);            // to the right, drawing with the pen down
    EXPECT_EQ(At(40, 0), kBlack);
    Turtle->Teleport(-80, 40);   // jumps there, drawing nothing
    EXPECT_EQ(At(0, 20), kWhite);
    Turtle->HideTurtle();
    Turtle->Forward(50);         // the line, no triangle
    EXPECT_EQ(At(-80, 65), kBlack);
    EXPECT_EQ(WindowDiffersFromBitmap(*turtle), 0);
    Turtle->ShowTurtle();
    EXPECT_GT(WindowDiffersFromBitmap(*turtle), 0);
}

}  // namespace
}  // namespace turtle_test
