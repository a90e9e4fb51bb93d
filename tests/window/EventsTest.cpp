// Events from the window system: mouse notifications with button, shift
// state and client coordinates, push buttons, edits, tab order, and
// errors in handlers reaching the application's error box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/window/Support.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

namespace window_test {
namespace {

// Drives the native widgets with simulated mouse and keyboard input and checks what arrives at the
// toolkit's event handlers. Events attaches an EventLog to the form's control, ButtonForm adds a
// push button that clicks into the same log, and EditForm records the texts an edit reports. The
// recorded sequence is compared as a list where several notifications are expected, so their order
// matters as much as their content. Except where the message box itself is tested, the error tests
// put a hook in its place, because a real box would wait for an answer.
struct Reported {
    char kind;  // 'd'own, 'm'ove, 'u'p, 'c'lick
    vcl::TMouseButton button;
    vcl::TShiftState shift;
    int x, y;
    // Compares every field, so filler values count as well and expected lists have to repeat them.
    friend bool operator==(const Reported&, const Reported&) = default;
};

std::ostream& operator<<(std::ostream& out, const Reported& r) {
    return out << r.kind << " button " << r.button << " shift " << r.shift.Bits() << " at " << r.x << ',' << r.y;
}

class EventLog : public vcl::TObject {
public:
    std::vector<Reported> events;
    void Down(vcl::TObject*, vcl::TMouseButton b, vcl::TShiftState s, int x, int y) { events.push_back({'d', b, s, x, y}); }
    void Up(vcl::TObject*, vcl::TMouseButton b, vcl::TShiftState s, int x, int y) { events.push_back({'u', b, s, x, y}); }
    // A move names no button, so mbLeft is filler here; expected entries of kind 'm' must hold it
    // too.
    void Move(vcl::TObject*, vcl::TShiftState s, int x, int y) { events.push_back({'m', vcl::mbLeft, s, x, y}); }
    // Clicks carry neither button, state nor position, hence the fixed mbLeft, empty set and 0, 0.
    void Click(vcl::TObject*) { events.push_back({'c', vcl::mbLeft, {}, 0, 0}); }
    // Takes over four handlers of the control. They keep a pointer to this log, so it has to live
    // as long as input can reach the control.
    void Watch(vcl::TControl* c) {
        c->OnMouseDown = vcl::TMouseEvent(this, &EventLog::Down);
        c->OnMouseUp = vcl::TMouseEvent(this, &EventLog::Up);
        c->OnMouseMove = vcl::TMouseMoveEvent(this, &EventLog::Move);
        c->OnClick = vcl::TNotifyEvent(this, &EventLog::Click);
    }
};

class Events : public ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        log.Watch(control);
    }
    // Turns a client point of c into the widget there and, through local, the matching point in
    // that widget. A missing widget is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value; callers stop themselves on null.
    QWidget* At(vcl::TControl* c, int x, int y, QPoint& local) {
        QWidget* w = WidgetAt(c, x, y, local);
        EXPECT_NE(w, nullptr) << "no widget at " << x << ", " << y;
        return w;
    }
    EventLog log;
};

TEST_F(Events, MouseNotificationsCarryButtonShiftAndClientCoordinates) {
    QPoint local;
    QWidget* w = At(control, 30, 40, local);
    ASSERT_NE(w, nullptr);
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, local);
    // mouseMove is given no modifiers, so the expected move has lost ssShift but keeps ssLeft, the
    // button being still down. The offset takes 30, 40 to 35, 47.
    QTest::mouseMove(w, local + QPoint(5, 7));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::ShiftModifier, local + QPoint(5, 7));
    Settle();
    // The click comes before the up notification, whose shift state no longer holds ssLeft.
    const std::vector<Reported> expected = {
        {'d', vcl::mbLeft, {vcl::ssShift, vcl::ssLeft}, 30, 40},
        {'m', vcl::mbLeft, {vcl::ssLeft}, 35, 47},
        {'c', vcl::mbLeft, {}, 0, 0},
        {'u', vcl::mbLeft, {vcl::ssShift}, 35, 47},
    };
    EXPECT_EQ(log.events, expected);
}

struct ButtonCase {
    const char* name;
    Qt::MouseButton qt;
    Qt::KeyboardModifiers modifiers;
    vcl::TMouseButton button;
    vcl::TShiftState held;
    bool clicks;
};

// Events already brings in the test base class, so the parameter comes through WithParamInterface
// instead of TestWithParam, which would add a second one.
class MouseButtons : public Events, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtons, PressAndReleaseReportTheButton) {
    const ButtonCase c = GetParam();
    QPoint local;
    QWidget* w = At(control, 100, 50, local);
    ASSERT_NE(w, nullptr);
    QTest::mousePress(w, c.qt, c.modifiers, local);
    QTest::mouseRelease(w, c.qt, c.modifiers, local);
    Settle();
    std::vector<Reported> expected = {{'d', c.button, c.held, 100, 50}};
    if (c.clicks) expected.push_back({'c', vcl::mbLeft, {}, 0, 0});
    // Released buttons leave the state while modifiers remain: for CtrlAltRight, {ssRight, ssCtrl,
    // ssAlt} becomes {ssCtrl, ssAlt}.
    expected.push_back({'u', c.button, c.held - vcl::TShiftState{vcl::ssLeft, vcl::ssRight, vcl::ssMiddle}, 100, 50});
    EXPECT_EQ(log.events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseButtons,
    ::testing::Values(ButtonCase{"Left", Qt::LeftButton, Qt::NoModifier, vcl::mbLeft, {vcl::ssLeft}, true},
                      ButtonCase{"Right", Qt::RightButton, Qt::NoModifier, vcl::mbRight, {vcl::ssRight}, false},
                      ButtonCase{"Middle", Qt::MiddleButton, Qt::NoModifier, vcl::mbMiddle, {vcl::ssMiddle}, false},
                      ButtonCase{"CtrlAltRight", Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, vcl::mbRight,
                                 {vcl::ssRight, vcl::ssCtrl, vcl::ssAlt}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Events, ReleasingOutsideTheControlIsNoClick) {
    QPoint local;
    QWidget* w = At(control, 10, 10, local);
    ASSERT_NE(w, nullptr);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, local);
    // The control is 300 wide, so x = 400 lies outside. The release still belongs to the control
    // that took the press and is reported with coordinates beyond its edge.
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
    Settle();
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1], (Reported{'u', vcl::mbLeft, {}, 400, 10}));
}

TEST_F(Events, ScrollingDoesNotShiftClientCoordinates) {
    control->HorzScrollBar()->SetRange(1000);
    control->HorzScrollBar()->SetPosition(200);
    Settle();
    QPoint local;
    QWidget* w = At(control, 30, 40, local);
    ASSERT_NE(w, nullptr);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, local);
    Settle();
    ASSERT_FALSE(log.events.empty());
    // Client coordinates count from the visible corner: with the view scrolled by 200 the press
    // reports 30, not 230.
    EXPECT_EQ(log.events[0].x, 30);
    EXPECT_EQ(log.events[0].y, 40);
}

class ButtonForm : public Events {
protected:
    void SetUp() override {
        Events::SetUp();
        button = new vcl::TButton(form);
        button->SetParent(form);
        button->SetBounds(400, 300, 89, 41);
        button->SetCaption("Los");
        button->OnClick = vcl::TNotifyEvent(&log, &EventLog::Click);
        Settle();
        native = qobject_cast<QPushButton*>(WidgetOf(button));
        ASSERT_NE(native, nullptr) << "a TButton is a native push button";
    }
    int Clicks() const {
        return static_cast<int>(std::count_if(log.events.begin(), log.events.end(),
                                               [](const Reported& r) { return r.kind == 'c'; }));
    }
    vcl::TButton* button = nullptr;
    QPushButton* native = nullptr;
};

TEST_F(ButtonForm, MouseSpaceAndEnterActivateTheButton) {
    EXPECT_EQ(native->text(), QStringLiteral("Los"));
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Settle();
    EXPECT_EQ(Clicks(), 1);
    native->setFocus();
    QTest::keyClick(native, Qt::Key_Space);
    Settle();
    EXPECT_EQ(Clicks(), 2);
    QTest::keyClick(native, Qt::Key_Return);
    QTest::keyClick(native, Qt::Key_Enter);
    Settle();
    // One mouse click, one Space, and Return and Enter as separate keys make four.
    EXPECT_EQ(Clicks(), 4);
    button->SetEnabled(false);
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Settle();
    EXPECT_EQ(Clicks(), 4) << "a disabled button does not click";
}

// Counts the clicks of one button.
class ClickCounter : public vcl::TObject {
public:
    int clicks = 0;
    void Click(vcl::TObject*) { ++clicks; }
};

TEST_F(ButtonForm, EnterAndEscapeReachTheDefaultAndCancelButtons) {
    auto* edit = new vcl::TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(400, 40, 89, 21);
    button->SetDefault(true);
    auto* cancel = new vcl::TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(400, 400, 89, 41);
    cancel->SetCancel(true);
    ClickCounter cancels;
    cancel->OnClick = vcl::TNotifyEvent(&cancels, &ClickCounter::Click);
    Settle();
    // Focus takes effect within the active window, so the window is activated before the edit asks
    // for it.
    QApplication::setActiveWindow(Window());
    edit->SetFocus();
    QWidget* typing = WidgetOf(edit);
    QTest::keyClick(typing, Qt::Key_Return);
    QTest::keyClick(typing, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Clicks(), 2);
    QTest::keyClick(typing, Qt::Key_Escape);
    EXPECT_EQ(cancels.clicks, 1);
    EXPECT_EQ(Clicks(), 2);
    // A focused push button takes Enter for itself.
    cancel->SetFocus();
    QTest::keyClick(WidgetOf(cancel), Qt::Key_Return);
    EXPECT_EQ(cancels.clicks, 2);
    EXPECT_EQ(Clicks(), 2);
    // With no default button left, Return in the edit leaves the count at 2. The key goes straight
    // to the edit's widget, although the focus was last set on the cancel button.
    button->SetDefault(false);
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_EQ(Clicks(), 2);
}

// Raises an exception after drawing a line on the form's control.
class Thrower : public vcl::TObject {
public:
    std::string message;
    vcl::TControlCanvas* canvas = nullptr;
    // The canvas must be set beforehand. The line is drawn before the throw so that the test can
    // tell whether earlier output survives the error.
    void Fail(vcl::TObject*) {
        canvas->MoveTo(0, 100);
        canvas->LineTo(200, 100);
        throw vcl::Exception(message);
    }
};

struct ErrorCase {
    const char* name;
    const char* message;
    const char* shown;
};

class ErrorFromClick : public ButtonForm, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorFromClick, ReachesTheErrorBoxWithAFullStopAsPlainText) {
    std::vector<std::pair<std::string, std::string>> boxes;
    vcl::Application->ErrorBoxHook = [&](const std::string& title, const std::string& text) {
        boxes.emplace_back(title, text);
    };
    vcl::TControlCanvas canvas;
    canvas.SetControl(control);
    canvas.Pen()->SetColor(vcl::clRed);
    Thrower thrower;
    thrower.message = GetParam().message;
    thrower.canvas = &canvas;
    button->OnClick = vcl::TNotifyEvent(&thrower, &Thrower::Fail);
    // Taken before the click: an unchanged count afterwards shows that the error caused no repaint
    // of the control.
    const int paints = control->paints;

    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Settle();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, GetParam().shown);
    EXPECT_FALSE(boxes[0].first.empty()) << "the box has a title";
    EXPECT_EQ(control->WindowSurface()->pixel(50, 100), vcl::clRed) << "what was drawn before the error stays";
    EXPECT_EQ(control->paints, paints);

    // The loop goes on: the next click is handled again.
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Settle();
    EXPECT_EQ(boxes.size(), 2u);
}

// A full stop is added unless the message already ends with one. Markup and percent signs must
// come through unchanged, which rules out use of the message as a format string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorFromClick,
    ::testing::Values(ErrorCase{"Conversion", "'1 ' ist kein gültiger Integerwert", "'1 ' ist kein gültiger Integerwert."},
                      ErrorCase{"Markup", "<b>x</b>", "<b>x</b>."},
                      ErrorCase{"FormatCharacters", "%s%n", "%s%n."},
                      ErrorCase{"AlreadyEndsWithAStop", "Done.", "Done."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonForm, TheTitleIsTheApplicationsTitle) {
    std::string title;
    vcl::Application->ErrorBoxHook = [&](const std::string& t, const std::string&) { title = t; };
    vcl::Application->SetTitle("Turtle");
    vcl::Application->ShowException(vcl::Exception("x"));
    vcl::Application->SetTitle("");
    EXPECT_EQ(title, "Turtle");
}

TEST_F(ButtonForm, WithoutAHookTheErrorIsAModalBoxWithOneOkButton) {
    QString text;
    // These start with values the box must not have, so the checks below cannot pass on the
    // initial ones.
    Qt::TextFormat format = Qt::RichText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
    // ShowException does not return while the box is open. The zero timer fires inside the box's
    // own event loop, where it reads the properties and presses OK to end that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just the lambda, so seen carries the result out to the test body.
        ASSERT_NE(box, nullptr);
        seen = true;
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    vcl::Application->ShowException(vcl::Exception("<b>x</b>"));
    ASSERT_TRUE(seen);
    EXPECT_EQ(text, QStringLiteral("<b>x</b>."));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(ButtonForm, AnyExceptionBecomesAMessage) {
    std::vector<std::string> shown;
    vcl::Application->ErrorBoxHook = [&](const std::string&, const std::string& t) { shown.push_back(t); };
    // Three throws in a row reach the hook in order; had one escaped from Dispatch, the test would
    // have ended there.
    vcl::TWidgetEvents::Dispatch([] { throw std::runtime_error("plain"); });
    vcl::TWidgetEvents::Dispatch([] { throw 42; });
    vcl::TWidgetEvents::Dispatch([] { throw vcl::Exception(""); });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "plain.");
    EXPECT_FALSE(shown[1].empty());
    EXPECT_EQ(shown[2], "") << "an empty message gets no full stop";
}

TEST_F(ButtonForm, AMessageWithANulIsShownWhole) {
    std::vector<std::string> shown;
    vcl::Application->ErrorBoxHook = [&](const std::string&, const std::string& t) { shown.push_back(t); };
    static constexpr char kRaw[] = "'a\0b' ist kein g\xC3\xBCltiger Integerwert";
    // The explicit length keeps the embedded NUL, and the minus 1 drops the literal's own
    // terminator. Built from the pointer alone, the string would end after its first two
    // characters.
    const std::string text(kRaw, sizeof kRaw - 1);
    vcl::TWidgetEvents::Dispatch([&] { throw vcl::EConvertError(text); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], text + ".");
}

class ChangeLog : public vcl::TObject {
public:
    std::vector<std::string> texts;
    // The cast is unchecked, so this handler fits TEdit senders and no others. Reading Text at
    // this moment also shows that the new text is in place before OnChange is raised.
    void Changed(vcl::TObject* sender) { texts.push_back(static_cast<vcl::TEdit*>(sender)->Text()); }
};

class EditForm : public ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        edit = new vcl::TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(400, 40, 89, 21);
        edit->SetText("10");
        // Attached after the first SetText, so that changes starts out empty.
        edit->OnChange = vcl::TNotifyEvent(&log, &ChangeLog::Changed);
        Settle();
        native = qobject_cast<QLineEdit*>(WidgetOf(edit));
        ASSERT_NE(native, nullptr) << "a TEdit is a native line edit";
    }
    vcl::TEdit* edit = nullptr;
    QLineEdit* native = nullptr;
    ChangeLog log;
    std::vector<std::string>& changes = log.texts;
};


TEST_F(EditForm, TypingChangesTextWithEveryKeyAndUndoWorks) {
    EXPECT_EQ(native->text(), QStringLiteral("10"));
    native->setFocus();
    QTest::keyClick(native, Qt::Key_End);
    QTest::keyClicks(native, "5x");
    EXPECT_EQ(edit->Text(), "105x");
    EXPECT_EQ(changes, (std::vector<std::string>{"105", "105x"}));
    // How much one undo takes back is left to the line edit, so the test asks only that both sides
    // agree and that the text changed.
    QTest::keyClick(native, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), native->text().toStdString());
    EXPECT_NE(edit->Text(), "105x");
    QTest::keyClick(native, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(native, "$3C");
    EXPECT_EQ(edit->Text(), "$3C");
}

TEST_F(EditForm, SettingTextShowsItAndRaisesOnChangeOnce) {
    edit->SetText("60");
    EXPECT_EQ(native->text(), QStringLiteral("60"));
    EXPECT_EQ(changes, std::vector<std::string>{"60"});
    edit->SetText("60");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ShownForm, LabelsShowTheirCaptionAsPlainText) {
    auto* label = new vcl::TLabel(form);
    label->SetParent(form);
    label->SetBounds(400, 100, 80, 13);
    label->SetCaption("<b>Winkel</b>");
    Settle();
    auto* native = qobject_cast<QLabel*>(WidgetOf(label));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->text(), QStringLiteral("<b>Winkel</b>"));
    EXPECT_EQ(native->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->TabOrder(), -1) << "a label takes no place in the tab order";

    // Laid out for a narrower face, the text still shows whole.
    label->SetBounds(400, 100, 5, 3);
    // The two sizes part here: the control keeps the requested width of 5, while the native label
    // grows to its size hint and stays at the same corner.
    EXPECT_EQ(label->Width(), 5);
    EXPECT_GE(native->width(), native->sizeHint().width());
    EXPECT_GE(native->height(), native->sizeHint().height());
    EXPECT_EQ(native->pos(), QPoint(400, 100));
}

TEST_F(ShownForm, TabMovesTheFocusInTabOrder) {
    auto* panel = new vcl::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(350, 0, 250, 480);
    std::vector<vcl::TWinControl*> controls;
    for (int i = 0; i < 4; ++i) {
        // Buttons at even and edits at odd places, so Tab has to leave both kinds. The casts give
        // the conditional expression one common type.
        vcl::TWinControl* c = i % 2 ? static_cast<vcl::TWinControl*>(new vcl::TEdit(form))
                                    : static_cast<vcl::TWinControl*>(new vcl::TButton(form));
        c->SetParent(panel);
        c->SetBounds(10, 10 + 50 * i, 89, 30);
        controls.push_back(c);
    }
    // Reverse the order in which they were created.
    for (int i = 0; i < 4; ++i) controls[static_cast<std::size_t>(3 - i)]->SetTabOrder(i);
    // Checked once all positions are set, since moving one control can shift others: the last
    // created has 0, the first 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(controls[static_cast<std::size_t>(i)]->TabOrder(), 3 - i);
    Settle();
    QApplication::setActiveWindow(Window());
    // Tab order 0 belongs to controls[3], so three Tabs visit 2, 1 and 0.
    controls[3]->SetFocus();
    ASSERT_TRUE(controls[3]->Focused());
    for (int i = 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(controls[static_cast<std::size_t>(i)]->Focused()) << "control " << i;
    }
}

}  // namespace
}  // namespace window_test
