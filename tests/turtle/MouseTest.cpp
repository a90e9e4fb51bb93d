// Mouse events from the window system arrive in world coordinates: real
// presses, moves and releases on the component's native widget.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

#include "tests/turtle/Support.h"

namespace turtle_test {
namespace {

// Sends mouse input to a shown turtle and checks what its mouse handlers receive. The fixture
// binds the three events to a log, finds the native widget under a client pixel and drives it
// through QTest. Messages are pumped after each action, so the log can be read once the helper
// returns. One test sweeps scroll positions, one drags with a modifier, and the last calls the
// component's mouse methods directly with extreme coordinates.
struct Reported {
    char kind;  // 'd'own, 'm'ove, 'u'p
    vcl::TMouseButton button;
    vcl::TShiftState shift;
    int x;
    int y;
    vcl::TObject* sender;
};

class MouseLog : public vcl::TObject {
public:
    std::vector<Reported> events;
    void Down(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
        events.push_back({'d', button, shift, x, y, sender});
    }
    void Up(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
        events.push_back({'u', button, shift, x, y, sender});
    }
    void Move(vcl::TObject* sender, vcl::TShiftState shift, int x, int y) {
        // A move event carries no button, so mbLeft only fills the field; don't check the button
        // of an 'm' entry.
        events.push_back({'m', vcl::mbLeft, shift, x, y, sender});
    }
};

class TurtleMouse : public TurtleWindow {
protected:
    void SetUp() override {
        // The base set-up creates the turtle, so it has to run before the handlers are bound.
        TurtleWindow::SetUp();
        turtle->OnMouseDown = vcl::TMouseEvent(&log, &MouseLog::Down);
        turtle->OnMouseUp = vcl::TMouseEvent(&log, &MouseLog::Up);
        turtle->OnMouseMove = vcl::TMouseMoveEvent(&log, &MouseLog::Move);
    }

    QWidget* NativeWindow() const {
        // Matches on the caption that the base fixture gives its form, so changing that caption
        // makes every lookup return null.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String(kFormCaption)) return w;
        return nullptr;
    }

    // The native widget under client pixel (x, y) of the component, which
    // sits at the form's client origin, and that pixel in its coordinates.
    QWidget* WidgetAt(int x, int y, QPoint& local) const {
        QWidget* window = NativeWindow();
        if (!window) return nullptr;
        // childAt gives null where no visible child covers the pixel, and the helpers turn that
        // into a test failure.
        QWidget* target = window->childAt(x, y);
        if (!target) return nullptr;
        local = target->mapFrom(window, QPoint(x, y));
        return target;
    }

    // QTest takes the point (0, 0) for the widget's centre, so tests click
    // elsewhere.
    void Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
        QPoint local;
        QWidget* target = WidgetAt(x, y, local);
        // A failed ASSERT leaves only this helper; the test carries on and then fails on the
        // number of logged events.
        ASSERT_NE(target, nullptr) << "no native widget at " << x << ", " << y;
        QTest::mousePress(target, button, modifiers, local);
        vcl::Application->ProcessMessages();
    }
    void Release(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
        QPoint local;
        QWidget* target = WidgetAt(x, y, local);
        ASSERT_NE(target, nullptr);
        QTest::mouseRelease(target, button, modifiers, local);
        vcl::Application->ProcessMessages();
    }
    void MoveTo(int x, int y) {
        QPoint local;
        QWidget* target = WidgetAt(x, y, local);
        ASSERT_NE(target, nullptr);
        QTest::mouseMove(target, local);
        vcl::Application->ProcessMessages();
    }

    // The handlers point into this member. TearDown deletes the form before the fixture's members
    // are destroyed, so the log outlives the turtle.
    MouseLog log;
};

// Scroll positions, the client pixel to click and the world point expected for it.
struct ClickCase {
    int hPos;
    int vPos;
    int windowX;
    int windowY;
    int worldX;
    int worldY;
};

class MouseClickTest : public TurtleMouse, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MouseClickTest, PressAndReleaseReportTheWorldPointOfThePixel) {
    const ClickCase c = GetParam();
    turtle->HorzScrollBar()->SetPosition(c.hPos);
    turtle->VertScrollBar()->SetPosition(c.vPos);
    // Waits for a paint after scrolling, before the click is sent.
    Repaint();
    Press(Qt::LeftButton, Qt::NoModifier, c.windowX, c.windowY);
    Release(Qt::LeftButton, Qt::NoModifier, c.windowX, c.windowY);

    // Exactly two: a stray move event between press and release would fail here.
    ASSERT_EQ(log.events.size(), 2u);
    for (const Reported& e : log.events) {
        EXPECT_EQ(e.button, vcl::mbLeft);
        EXPECT_EQ(e.x, c.worldX);
        EXPECT_EQ(e.y, c.worldY);
        EXPECT_EQ(e.sender, turtle);
    }
    EXPECT_EQ(log.events[0].kind, 'd');
    EXPECT_EQ(log.events[1].kind, 'u');
}

INSTANTIATE_TEST_SUITE_P(
    Views, MouseClickTest,
    ::testing::Values(
        // The centred view: the origin shows at (273, 221).
        ClickCase{272, 220, 273, 221, 0, 0}, ClickCase{272, 220, 273, 211, 0, 10},
        ClickCase{272, 220, 283, 231, 10, -10}, ClickCase{272, 220, 1, 1, -272, 220},
        ClickCase{272, 220, 544, 440, 271, -219},
        // Scrolled: X + Position - ClientWidth, ClientHeight - Position - Y.
        ClickCase{0, 0, 1, 1, -544, 440}, ClickCase{545, 441, 1, 1, 1, -1}, ClickCase{100, 300, 445, 141, 0, 0}),
    [](const auto& info) {
        const ClickCase& c = info.param;
        // Test names must be unique and can't contain a minus sign. The pixel is included because
        // several cases share the same scroll positions.
        return "Scrolled" + NameOf(c.hPos) + "_" + NameOf(c.vPos) + "At" + NameOf(c.windowX) + "_" + NameOf(c.windowY);
    });

TEST_F(TurtleMouse, MovesWhileAButtonIsHeldAndTheShiftStateArriveToo) {
    Press(Qt::RightButton, Qt::ShiftModifier, 273, 221);
    MoveTo(303, 201);
    Release(Qt::RightButton, Qt::ShiftModifier, 303, 201);

    // At least three, since extra moves may be reported; the checks below use the first event and
    // the last two.
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events.front().kind, 'd');
    EXPECT_EQ(log.events.front().button, vcl::mbRight);
    EXPECT_TRUE(log.events.front().shift.Contains(vcl::ssShift));
    EXPECT_EQ(log.events.back().kind, 'u');
    EXPECT_EQ(log.events.back().button, vcl::mbRight);
    // In the centred view the origin is at (273, 221), so pixel (303, 201) is 303 - 273 = 30 to
    // the right and 221 - 201 = 20 up.
    EXPECT_EQ(log.events.back().x, 30);
    EXPECT_EQ(log.events.back().y, 20);
    const Reported& move = log.events[log.events.size() - 2];
    EXPECT_EQ(move.kind, 'm');
    EXPECT_EQ(move.x, 30);
    EXPECT_EQ(move.y, 20);
}

TEST_F(TurtleMouse, CoordinatesFarOutsideSaturateInsteadOfOverflowing) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // No native widget lies at such points, so the methods are called directly.
    turtle->MouseDown(vcl::mbLeft, {}, kMin, kMin);
    turtle->MouseMove({}, kMax, kMax);
    turtle->MouseUp(vcl::mbMiddle, {}, 0, 0);
    ASSERT_EQ(log.events.size(), 3u);
    // kMin - 273 falls below the range and stays at kMin; 221 - kMin exceeds it and becomes kMax.
    EXPECT_EQ(log.events[0].x, kMin);
    EXPECT_EQ(log.events[0].y, kMax);
    // The result fits, but adding the scroll position 272 to kMax first would overflow an int, so
    // the exact value shows that the sum isn't clamped midway.
    EXPECT_EQ(log.events[1].x, kMax - 273);
    EXPECT_EQ(log.events[1].y, 221 - kMax);
    EXPECT_EQ(log.events[2].x, -273);
    EXPECT_EQ(log.events[2].y, 221);
    EXPECT_EQ(log.events[2].button, vcl::mbMiddle);
}

}  // namespace
}  // namespace turtle_test
