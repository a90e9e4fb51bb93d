// The wheel: OnMouseWheel with the delta, the shift state and the screen
// position, then OnMouseWheelDown/Up per notch unless handled; a scrolling
// control that does not handle it scrolls (Shift: sideways), one without
// bars passes it to its parent; the turtle's view moves, its picture stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <vector>

#include "tests/window/Support.h"
#include "tests/turtle/Support.h"
#include "turtle/Turtle.h"

namespace events_test {
namespace {

using namespace vcl;

class WheelLog : public TObject {
public:
    void Wheel(TObject* sender, TShiftState shift, int delta, TPoint pos, bool& handled) {
        senders.push_back(sender);
        deltas.push_back(delta);
        last_shift = shift;
        last_pos = pos;
        handled = handle;
    }
    void Down(TObject*, TShiftState, TPoint, bool&) { ++downs; }
    void Up(TObject*, TShiftState, TPoint, bool&) { ++ups; }

    std::vector<TObject*> senders;
    std::vector<int> deltas;
    TShiftState last_shift;
    TPoint last_pos;
    bool handle = false;
    int downs = 0, ups = 0;
};

// Turns the wheel over client pixel (x, y) of `c`, delivered as the window
// system's own turn (which Qt passes on to the parents while unused).
class Wheel : public window_test::ShownForm {
protected:
    QPoint Turn(TControl* c, int x, int y, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QPoint local;
        QWidget* target = WidgetAt(c, x, y, local);
        EXPECT_NE(target, nullptr);
        if (!target) return {};
        const QPoint global = target->mapToGlobal(local);
        QWheelEvent e(QPointF(local), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        // sendEvent would make it the program's own event again.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(target, &e);
        return global;
    }
    WheelLog log;
};

TEST_F(Wheel, OnMouseWheelGetsTheTurnWhereItHappened) {
    control->OnMouseWheel = {&log, &WheelLog::Wheel};
    log.handle = true;
    const QPoint global = Turn(control, 30, 40, -120, Qt::ControlModifier);
    ASSERT_EQ(log.deltas, std::vector<int>{-120});
    EXPECT_EQ(log.senders[0], control);
    EXPECT_EQ(log.last_shift, TShiftState{ssCtrl});
    EXPECT_EQ(log.last_pos, (TPoint{global.x(), global.y()}));
}

// Unhandled, each whole notch raises Down or Up; small turns add up.
TEST_F(Wheel, NotchesRaiseDownAndUp) {
    control->OnMouseWheelDown = {&log, &WheelLog::Down};
    control->OnMouseWheelUp = {&log, &WheelLog::Up};
    Turn(control, 30, 40, -240);
    EXPECT_EQ(log.downs, 2);
    Turn(control, 30, 40, 60);
    EXPECT_EQ(log.ups, 0);
    Turn(control, 30, 40, 60);
    EXPECT_EQ(log.ups, 1);
}

// Three increments of the bar a notch; Shift scrolls sideways; a handled
// turn scrolls nothing.
TEST_F(Wheel, AScrollingControlScrollsWithIt) {
    control->VertScrollBar()->SetRange(1000);
    control->HorzScrollBar()->SetRange(1000);
    window_test::Settle();
    Turn(control, 30, 40, -120);
    EXPECT_EQ(control->VertScrollBar()->Position(), 24);
    Turn(control, 30, 40, 120);
    EXPECT_EQ(control->VertScrollBar()->Position(), 0);
    Turn(control, 30, 40, -240, Qt::ShiftModifier);
    EXPECT_EQ(control->HorzScrollBar()->Position(), 48);
    EXPECT_EQ(control->VertScrollBar()->Position(), 0);

    control->OnMouseWheel = {&log, &WheelLog::Wheel};
    log.handle = true;
    Turn(control, 30, 40, -120);
    EXPECT_EQ(control->VertScrollBar()->Position(), 0);
}

TEST_F(Wheel, AControlWithoutBarsPassesItToItsParent) {
    control->OnMouseWheel = {&log, &WheelLog::Wheel};
    form->OnMouseWheel = {&log, &WheelLog::Wheel};
    Turn(control, 30, 40, -120);
    EXPECT_EQ(log.senders, (std::vector<TObject*>{control, form}));
}

// The turtle's view moves with the wheel; the picture and the turtle's
// place in the world stay.
TEST_F(Wheel, TheTurtlesViewMovesItsPictureStays) {
    // The component keeps its state per program; this turtle is its first.
    turtle_test::ResetModuleState();
    auto* turtle = new TTurtle(form);
    turtle->SetParent(form);
    turtle->SetBounds(320, 20, 200, 200);
    ASSERT_TRUE(test_support::PumpUntil([&] { return turtle->WindowSurface()->width() == 184; }));
    window_test::Settle();
    turtle->Pen()->SetColor(clRed);
    turtle->Forward(30);
    const auto red_rows = [&] {
        std::vector<int> rows;
        const raster::Surface& shown = *turtle->WindowSurface();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == ColorToRGB(clRed)) rows.push_back(y);
        return rows;
    };
    const std::vector<int> rows_before = red_rows();
    ASSERT_FALSE(rows_before.empty());
    const raster::Surface picture_before = turtle->Bitmap()->Surface();
    const int y = turtle->VertScrollBar()->Position();
    const int pos_y = turtle->PosY();

    Turn(turtle, 50, 50, -120);
    window_test::Settle();
    EXPECT_EQ(turtle->VertScrollBar()->Position(), y + 24);
    EXPECT_EQ(turtle->PosY(), pos_y);
    const raster::Surface& picture = turtle->Bitmap()->Surface();
    ASSERT_EQ(picture.width(), picture_before.width());
    EXPECT_TRUE(std::equal(picture.scanline(0), picture.scanline(0) + picture.width() * picture.height(),
                           picture_before.scanline(0)));
    // The line shows 24 pixels higher.
    std::vector<int> rows_after = red_rows();
    for (int& r : rows_after) r += 24;
    EXPECT_EQ(rows_after, rows_before);
}

}  // namespace
}  // namespace events_test
