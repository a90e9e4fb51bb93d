// RunTurtle: a window of the asked size and caption, filled by a white
// turtle, the drawing run once after the first paint (so it stays), and
// 0 once the window closes. A program runs it once, so this is one test.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "turtle/Program.h"
#include "turtle/TurtleModule.h"
#include "vcl/Forms.h"

namespace {

int CountColour(const raster::Surface& s, raster::Color c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == c;
    return n;
}

TEST(RunTurtle, DrawsAfterTheFirstPaintAndReturnsWhenTheWindowCloses) {
    ASSERT_FALSE(vcl::Application->Terminated()) << "a program runs RunTurtle once";
    int calls = 0;
    bool painted_first = false;
    int client_width = 0, client_height = 0, red_on_window = 0, red_in_picture = 0;
    std::string caption;
    const int result = RunTurtle(
        [&](TTurtle& t) {
            ++calls;
            painted_first = !turtle_module::FirstPaint;
            auto* form = vcl::Application->MainForm();
            client_width = form->ClientWidth();
            client_height = form->ClientHeight();
            caption = form->Caption();
            t.Pen()->SetColor(vcl::clRed);
            t.Forward(100);
            // Drawn after the first paint, the line stays through the next.
            t.Repaint();
            red_on_window = CountColour(*t.WindowSurface(), 0x0000FF);
            red_in_picture = CountColour(t.Bitmap()->Surface(), 0x0000FF);
            form->Close();
        },
        320, 200, "Lines");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(painted_first);
    EXPECT_EQ(client_width, 320);
    EXPECT_EQ(client_height, 200);
    EXPECT_EQ(caption, "Lines");
    // The line of 100 pixels in the picture; on the window the cursor at
    // its end takes a few of them.
    EXPECT_EQ(red_in_picture, 100);
    EXPECT_GE(red_on_window, 80);
}

}  // namespace
