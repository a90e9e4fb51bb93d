// Update and Repaint paint a shown control at once, without the event
// loop, and what is drawn after them stays when the loop runs: the
// idioms for drawing at start-up.
#include <gtest/gtest.h>

#include "tests/window/Support.h"
#include "tests/turtle/Support.h"
#include "turtle/Turtle.h"

namespace events_test {
namespace {

using namespace vcl;

TEST(Update, PaintsAShownControlAtOnceAndOnlyOnce) {
    auto* form = new TForm(Application);
    form->SetCaption("Update test");
    auto* control = new window_test::CountingControl(form);
    control->SetParent(form);
    control->SetBounds(0, 0, 100, 100);
    form->Show();
    EXPECT_EQ(control->paints, 0);
    form->Update();
    EXPECT_EQ(control->paints, 1);
    window_test::Settle();
    EXPECT_EQ(control->paints, 1) << "the paint asked for before Update ran again";

    control->Repaint();
    EXPECT_EQ(control->paints, 2);
    control->Update();
    EXPECT_EQ(control->paints, 2) << "nothing was asked for";

    control->Hide();
    control->Repaint();
    EXPECT_EQ(control->paints, 2) << "a hidden control paints when shown";
    delete form;
}

// The component's first paint clears its picture: after Show and Update,
// drawing shows and stays.
TEST(Update, DrawingAfterShowAndUpdateStays) {
    auto* form = new TForm(Application);
    form->SetCaption("Star at start-up");
    // The component keeps its state per program; this turtle is its first.
    turtle_test::ResetModuleState();
    auto* turtle = new TTurtle(form);
    turtle->SetParent(form);
    turtle->SetAlign(alClient);
    turtle->Pen()->SetColor(clRed);
    form->Show();
    form->Update();
    for (int i = 0; i < 5; ++i) {
        turtle->Forward(60);
        turtle->TurnRight(144);
    }
    const raster::Surface& shown = *turtle->WindowSurface();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) red += shown.pixel(x, y) == ColorToRGB(clRed);
    EXPECT_GT(red, 200);
    window_test::Settle();
    int red_after = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) red_after += shown.pixel(x, y) == ColorToRGB(clRed);
    EXPECT_EQ(red_after, red);
    delete form;
}

}  // namespace
}  // namespace events_test
