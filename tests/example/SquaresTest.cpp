// The example program of the README, driven by a real click: the square
// lands with its lower-left corner on the clicked world point, in red, in
// the picture and on the window at once.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "examples/Drawing.h"
#include "tests/support/Pump.h"
#include "turtle/TurtleModule.h"

namespace {

constexpr vcl::TColor kRed = 0x0000FF;
constexpr vcl::TColor kWhite = 0xFFFFFF;

using test_support::PumpUntil;

QWidget* NativeWindow(const char* caption) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String(caption)) return w;
    return nullptr;
}

TEST(Squares, AClickDrawsASquareFromTheClickedPoint) {
    auto* form = new TDrawing(vcl::Application);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->Turtle->WindowSurface()->width() == 545; }));
    for (int i = 0; i < 5; ++i) vcl::Application->ProcessMessages();

    // World (30, -40) shows at window pixel (273 + 30, 221 + 40).
    const int wx = 273 + 30, wy = 221 + 40;
    QWidget* window = NativeWindow("Squares");
    ASSERT_NE(window, nullptr);
    QWidget* target = window->childAt(wx, wy);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, QPoint(wx, wy)));
    vcl::Application->ProcessMessages();

    TTurtle& t = *form->Turtle;
    EXPECT_EQ(t.PosX(), 30);
    EXPECT_EQ(t.PosY(), -40);
    const raster::Surface& picture = t.Bitmap()->Surface();
    const raster::Surface& shown = *t.WindowSurface();
    const int bx = turtle_module::OriginX + 30, by = turtle_module::OriginY + 40;
    struct Probe { int dx, dy; vcl::TColor color; };
    const Probe probes[] = {
        {0, -25, kRed},   // left side
        {25, -50, kRed},  // top side
        {50, -25, kRed},  // right side
        {25, 0, kRed},    // bottom side
        {25, -25, kWhite},
        {-5, -25, kWhite},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(picture.pixel(bx + p.dx, by + p.dy), p.color) << p.dx << ", " << p.dy;
        EXPECT_EQ(shown.pixel(bx + p.dx - turtle_module::OffX, by + p.dy - turtle_module::OffY), p.color)
            << p.dx << ", " << p.dy;
    }
    delete form;
}

}  // namespace
