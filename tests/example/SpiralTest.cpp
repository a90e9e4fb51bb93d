// The spiral example: its window as laid out, the timer drawing one step a
// tick up to 300, "Stop" holding it as "Go" and "Go" letting it run on.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "examples/Spiral.h"
#include "tests/support/Pump.h"
#include "tests/turtle/Support.h"

namespace {

using test_support::PumpUntil;

class Spiral : public ::testing::Test {
protected:
    void SetUp() override {
        turtle_test::ResetModuleState();
        form = new TSpiral(vcl::Application);
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return form->N > 1; })) << "the timer never drew";
    }
    void TearDown() override { delete form; }

    void ClickButton() {
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Spiral")) window = w;
        ASSERT_NE(window, nullptr);
        const QPoint at(561 + 24 + 44, 96 + 20);
        QWidget* target = window->childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
    }

    // The picture's red pixels: how many, and the box around them.
    struct Red {
        int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    Red RedPixels() const {
        Red r;
        const raster::Surface& s = form->Turtle->Bitmap()->Surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) == vcl::ColorToRGB(vcl::clRed)) {
                    ++r.count;
                    r.left = std::min(r.left, x);
                    r.right = std::max(r.right, x);
                    r.top = std::min(r.top, y);
                    r.bottom = std::max(r.bottom, y);
                }
        return r;
    }

    TSpiral* form = nullptr;
};

TEST_F(Spiral, LaysOutItsWindow) {
    EXPECT_EQ(form->Caption(), "Spiral");
    EXPECT_EQ(form->ClientWidth(), 689);
    EXPECT_EQ(form->ClientHeight(), 463);
    const vcl::TRect turtle = form->Turtle->BoundsRect();
    EXPECT_EQ(turtle, (vcl::TRect{0, 0, 561, 457}));
    EXPECT_EQ(form->Panel->Align(), vcl::alRight);
    EXPECT_EQ(form->Panel->BoundsRect(), (vcl::TRect{561, 0, 689, 463}));
    EXPECT_EQ(form->Button->Parent(), form->Panel);
    EXPECT_EQ(form->Button->BoundsRect(), (vcl::TRect{24, 96, 113, 137}));
    EXPECT_EQ(form->Button->Caption(), "Stop");
    EXPECT_EQ(form->Timer->Interval(), 20u);
}

// Each tick one step, one longer than the last; the drawn spiral lies in
// the window as it is drawn.
TEST_F(Spiral, EachTickDrawsTheNextStep) {
    const int n = form->N;
    ASSERT_TRUE(PumpUntil([&] { return form->N >= n + 3; }));
    form->Timer->SetEnabled(false);
    const Red red = RedPixels();
    EXPECT_GT(red.count, 0);
    const raster::Surface& shown = *form->Turtle->WindowSurface();
    int shown_red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) shown_red += shown.pixel(x, y) == vcl::ColorToRGB(vcl::clRed);
    EXPECT_GT(shown_red, 0);
}

// Up to 300: a square spiral that turns a degree a corner, so it spans
// more than its last step of 300 and less than that step's diagonal; then
// the timer and the button rest.
TEST_F(Spiral, StopsAfterTheStepOf300) {
    form->Timer->SetEnabled(false);
    while (form->N <= TSpiral::kLast) form->TimerTick(form->Timer);
    EXPECT_EQ(form->N, TSpiral::kLast + 1);
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_FALSE(form->Button->Enabled());
    const Red red = RedPixels();
    EXPECT_GT(red.count, 30000);
    for (const int extent : {red.right - red.left, red.bottom - red.top}) {
        EXPECT_GE(extent, 300);
        EXPECT_LE(extent, 425);
    }
}

TEST_F(Spiral, StopBecomesGoAndGoRunsOn) {
    ClickButton();
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_EQ(form->Button->Caption(), "Go");
    const int n = form->N;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until) vcl::Application->ProcessMessages();
    EXPECT_EQ(form->N, n);

    ClickButton();
    EXPECT_TRUE(form->Timer->Enabled());
    EXPECT_EQ(form->Button->Caption(), "Stop");
    EXPECT_TRUE(PumpUntil([&] { return form->N > n; }));
}

}  // namespace
