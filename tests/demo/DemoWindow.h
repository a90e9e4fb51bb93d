#pragma once
// A fixture holding the real main window, read from its stored definition,
// shown and painted, with helpers that act as a user does: click a control
// or type into it through the window system's own widgets.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "demo/MainForm.h"
#include "vcl/raster/Surface.h"

namespace demo_test {

struct WorldPoint {
    double x;
    double y;
};

// The native top-level window of a shown form.
QWidget* NativeWindow(const vcl::TForm& form);
// The native widget under the centre of `control`, a shown control of `form`.
QWidget* NativeWidget(const vcl::TForm& form, vcl::TControl* control);

class DemoWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QWidget* Window() const { return NativeWindow(*form_); }
    QWidget* WidgetOf(vcl::TControl* control) const { return NativeWidget(*form_, control); }
    // A left click at the centre of `control`, as the user makes it.
    void Click(vcl::TControl* control);
    // Replaces the text of an edit by typing into it.
    void Type(vcl::TEdit* edit, const QString& text);

    std::unique_ptr<TForm1> form_;
    std::vector<std::string> errors_;
};

// World coordinates to the picture's bitmap coordinates.
vcl::TPoint ToBitmap(WorldPoint p);

// Runs the event loop until nothing is pending.
void ProcessEvents();

// The pixels of `surface` that have `color`, as a sorted list.
std::vector<vcl::TPoint> PixelsOf(const raster::Surface& surface, vcl::TColor color);

// The red pixels that 1-pixel lines through each of `polylines` (in world
// coordinates, rounded as the turtle rounds its positions) leave on a white
// picture of the given size.
std::vector<vcl::TPoint> RedLines(int width, int height,
                                  const std::vector<std::vector<WorldPoint>>& polylines);

// Describes how two pixel lists differ, for a failure message.
std::string Difference(const std::vector<vcl::TPoint>& actual,
                       const std::vector<vcl::TPoint>& expected);

}  // namespace demo_test
