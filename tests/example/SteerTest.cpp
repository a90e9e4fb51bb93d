// The steer example: arrows drive the turtle, Space lifts and lowers the
// pen, the wheel scrolls the view.
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <cmath>

#include "examples/Steer.h"
#include "tests/support/Pump.h"
#include "tests/turtle/Support.h"

namespace {

using test_support::PumpUntil;

// Sends key and wheel events to the widget that shows the turtle and compares the turtle's
// position, heading, pen and bitmap before and after. SetUp has to show the form, give the turtle
// the focus and find the native widget, in that order, before a test can press a key. The tests
// compare with values read at their start, so they do not depend on where the turtle begins.
class Steer : public ::testing::Test {
protected:
    void SetUp() override {
        turtle_test::ResetModuleState();
        form = new TSteer(vcl::Application);
        form->Show();
        form->Update();
        form->Turtle->SetFocus();
        // The focus may arrive only once events are processed, so this pumps until the turtle
        // reports it.
        ASSERT_TRUE(PumpUntil([&] { return form->Turtle->Focused(); }));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Steer")) window = w;
        ASSERT_NE(window, nullptr);
        picture = window->childAt(100, 100);
        ASSERT_NE(picture, nullptr);
    }
    void TearDown() override { delete form; }

    void Press(Qt::Key key) { QTest::keyClick(picture, key); }
    int Drawn() const {
        const raster::Surface& s = form->Turtle->Bitmap()->Surface();
        int n = 0;
        // Every pixel that is not white counts, whatever the pen's colour.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) != vcl::ColorToRGB(vcl::clWhite);
        return n;
    }

    TSteer* form = nullptr;
    QWidget* window = nullptr;
    QWidget* picture = nullptr;
};

TEST_F(Steer, FillsItsWindow) {
    EXPECT_EQ(form->Caption(), "Steer");
    EXPECT_EQ(form->Turtle->Align(), vcl::alClient);
    EXPECT_EQ(form->Turtle->Width(), form->ClientWidth());
    EXPECT_EQ(form->Turtle->Height(), form->ClientHeight());
}

TEST_F(Steer, ArrowsDriveTheTurtle) {
    TTurtle& t = *form->Turtle;
    const double x = t.PosX(), y = t.PosY(), heading = t.Heading();
    Press(Qt::Key_Up);
    EXPECT_NEAR(std::hypot(t.PosX() - x, t.PosY() - y), 10, 1);
    Press(Qt::Key_Down);
    // Down must undo Up exactly, so no tolerance is given here.
    EXPECT_EQ(t.PosX(), x);
    EXPECT_EQ(t.PosY(), y);
    Press(Qt::Key_Left);
    // The remainder brings the difference into -180 to 180: from heading 0 to 345 it gives -15,
    // not 345.
    const double left = std::remainder(t.Heading() - heading, 360);
    EXPECT_NEAR(std::abs(left), 15, 1e-9);
    // The first press undoes the turn to the left, the second goes as far to the other side, hence
    // -left.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_NEAR(std::remainder(t.Heading() - heading, 360), -left, 1e-9);
}

TEST_F(Steer, SpaceTogglesThePen) {
    const int blank = Drawn();
    Press(Qt::Key_Up);
    const int one_line = Drawn();
    EXPECT_GT(one_line, blank);
    Press(Qt::Key_Space);
    EXPECT_FALSE(form->Turtle->PenIsDown());
    Press(Qt::Key_Up);
    EXPECT_EQ(Drawn(), one_line);
    Press(Qt::Key_Space);
    EXPECT_TRUE(form->Turtle->PenIsDown());
    // The move with the pen up has left the first line behind, so this one covers fresh pixels and
    // the count must rise.
    Press(Qt::Key_Up);
    EXPECT_GT(Drawn(), one_line);
}

TEST_F(Steer, TheWheelScrollsTheView) {
    vcl::TControlScrollBar& bar = *form->Turtle->VertScrollBar();
    const int position = bar.Position();
    const int x = form->Turtle->PosX(), y = form->Turtle->PosY();
    // An angle delta of -120 is one wheel notch towards the user; the test expects it to move the
    // bar by 24.
    QWheelEvent e(QPointF(100, 100), QPointF(picture->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system. It goes through notify because sendEvent
    // would clear the mark again.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(picture, &e);
    EXPECT_EQ(bar.Position(), position + 24);
    EXPECT_EQ(form->Turtle->PosX(), x);
    EXPECT_EQ(form->Turtle->PosY(), y);
}

}  // namespace
