// Keys: the focused control's OnKeyDown, OnKeyPress and OnKeyUp with
// virtual key codes and the shift state, the form first with KeyPreview,
// a key set to 0 swallowed, a replaced character typed instead; the turtle
// takes the focus when clicked or tabbed to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

#include "tests/window/Support.h"
#include "tests/turtle/Support.h"
#include "turtle/Turtle.h"
#include "vcl/StdCtrls.h"

namespace events_test {
namespace {

using namespace vcl;

// For "down" and "up" the key is a virtual key code; for the presses it is the character, and
// shift stays empty.
struct KeyRecord {
    std::string what;  // "down", "up", "press", "form down"
    int key;
    TShiftState shift;
};

class KeyLog : public TObject {
public:
    void Down(TObject*, WORD& key, TShiftState shift) {
        // Recorded before any change, so the log shows the key as it arrived even when the handler
        // swallows it.
        records.push_back({"down", key, shift});
        if (key == swallow_down) key = 0;
    }
    void Up(TObject*, WORD& key, TShiftState shift) { records.push_back({"up", key, shift}); }
    void Press(TObject*, Char& key) {
        records.push_back({"press", key, {}});
        if (key == swallow_press) key = 0;
        // Runs after the swallowing, when the key may already be 0. With replace_from at -1 or at
        // a real character, a swallowed key stays swallowed.
        if (key == replace_from) key = replace_to;
    }
    void FormDown(TObject*, WORD& key, TShiftState shift) {
        records.push_back({"form down", key, shift});
        if (key == form_swallows) key = 0;
    }
    void FormPress(TObject*, Char& key) { records.push_back({"form press", key, {}}); }

    std::vector<KeyRecord> records;
    // The -1 here and below means off: the codes are compared as int, and a WORD is never
    // negative.
    int swallow_down = -1;
    int swallow_press = -1;
    int replace_from = -1;
    Char replace_to = 0;
    int form_swallows = -1;
};

class Keys : public window_test::ShownForm {
protected:
    void SetUp() override {
        // The base makes the form and the control, so it has to run before the handlers are bound.
        window_test::ShownForm::SetUp();
        control->SetTabStop(true);
        control->OnKeyDown = {&log, &KeyLog::Down};
        control->OnKeyUp = {&log, &KeyLog::Up};
        control->OnKeyPress = {&log, &KeyLog::Press};
        // The form gets no OnKeyUp, so a release is logged once, by the control, even with
        // KeyPreview on.
        form->OnKeyDown = {&log, &KeyLog::FormDown};
        form->OnKeyPress = {&log, &KeyLog::FormPress};
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
    }
    // Drops codes and shift states, so a test can compare the order of the events alone.
    std::vector<std::string> Whats() const {
        std::vector<std::string> w;
        for (const KeyRecord& r : log.records) w.push_back(r.what);
        return w;
    }
    KeyLog log;
};

// The key and modifiers are what Qt is sent; vk and shift are what the handlers must receive. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int vk;
    TShiftState shift;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Failures then show the name instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Keys is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class KeyCodes : public Keys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodes, DownAndUpCarryTheVirtualKeyAndShift) {
    const KeyCase& c = GetParam();
    QTest::keyClick(WidgetOf(control), c.key, c.modifiers);
    // A modifier has its own down and up around the key's, as on the
    // platform (VK_SHIFT, VK_CONTROL, VK_MENU).
    std::vector<KeyRecord> keys;
    // Presses are left out because some cases type a character and others do not: Digit7 does, Up
    // does not. Each case then leaves just its down and its up.
    for (const KeyRecord& r : log.records)
        if (r.what != "press" && r.key != VK_SHIFT && r.key != VK_CONTROL && r.key != VK_MENU) keys.push_back(r);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].what, "down");
    EXPECT_EQ(keys[1].what, "up");
    for (const KeyRecord& r : keys) {
        EXPECT_EQ(r.key, c.vk);
        EXPECT_EQ(r.shift, c.shift);
    }
}

// Letters and digits carry the code of the key, not of the character: Shift+A and a plain A are
// both 'A', told apart by ssShift. The keypad modifier changes the code, so 7 becomes VK_NUMPAD0 +
// 7, and leaves the shift state empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodes,
    ::testing::Values(KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, VK_UP, {}},
                      KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, VK_LEFT, {}},
                      KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, VK_SPACE, {}},
                      KeyCase{"ShiftA", Qt::Key_A, Qt::ShiftModifier, 'A', {ssShift}},
                      KeyCase{"CtrlZ", Qt::Key_Z, Qt::ControlModifier, 'Z', {ssCtrl}},
                      KeyCase{"Digit7", Qt::Key_7, Qt::NoModifier, '7', {}},
                      KeyCase{"Keypad7", Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD0 + 7, {}},
                      KeyCase{"AltF4", Qt::Key_F4, Qt::AltModifier, VK_F4, {ssAlt}},
                      KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, VK_NEXT, {}},
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, {}},
                      KeyCase{"Comma", Qt::Key_Comma, Qt::NoModifier, VK_OEM_COMMA, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(Keys, ATypedCharacterComesBetweenDownAndUp) {
    QTest::keyClicks(WidgetOf(control), "q");
    ASSERT_EQ(Whats(), (std::vector<std::string>{"down", "press", "up"}));
    // The down names the key, upper case, while the press carries the character typed, lower case.
    EXPECT_EQ(log.records[0].key, 'Q');
    EXPECT_EQ(log.records[1].key, u'q');
}

// Without KeyPreview the form hears nothing of its controls' keys; with
// it, it hears them first and may swallow them.
TEST_F(Keys, KeyPreviewShowsTheFormTheKeysFirst) {
    // An arrow types no character, so no press comes between down and up.
    QTest::keyClick(WidgetOf(control), Qt::Key_Down);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"down", "up"}));

    log.records.clear();
    form->SetKeyPreview(true);
    QTest::keyClicks(WidgetOf(control), "k");
    EXPECT_EQ(Whats(), (std::vector<std::string>{"form down", "down", "form press", "press", "up"}));

    log.records.clear();
    log.form_swallows = VK_F2;
    QTest::keyClick(WidgetOf(control), Qt::Key_F2);
    // Swallowing the down keeps it from the control, yet the control still hears the release.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"form down", "up"}));
}

class EditKeys : public Keys {
protected:
    void SetUp() override {
        Keys::SetUp();
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(400, 20, 120, 21);
        // OnKeyUp is left unbound, so the records of these tests hold downs and presses only.
        edit->OnKeyDown = {&log, &KeyLog::Down};
        edit->OnKeyPress = {&log, &KeyLog::Press};
        edit->SetFocus();
        window_test::Settle();
        ASSERT_TRUE(edit->Focused());
    }
    TEdit* edit = nullptr;
};

TEST_F(EditKeys, ASwallowedKeyNeverReachesTheEdit) {
    log.swallow_press = u'x';
    // The handler lets a and b through and sets each x to 0, which leaves "ab".
    QTest::keyClicks(WidgetOf(edit), "axbx");
    EXPECT_EQ(edit->Text(), "ab");

    // Swallowed on the way down, Backspace must not delete the b.
    log.swallow_down = VK_BACK;
    QTest::keyClick(WidgetOf(edit), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(EditKeys, AReplacedCharacterIsTypedInstead) {
    log.replace_from = u'a';
    log.replace_to = u'A';
    QTest::keyClicks(WidgetOf(edit), "banana");
    // The three a's are replaced one by one; b and n match nothing and are typed as they are.
    EXPECT_EQ(edit->Text(), "bAnAnA");
}

// AltGr is Ctrl+Alt, as on the platform: alone, and with the key it
// chooses a character of (AltGr+Q types @ on a German keyboard).
TEST_F(EditKeys, AltGrCountsAsCtrlAlt) {
    // Built by hand to give the exact modifier and text. This event has no text and so brings no
    // press; the next one carries "@". Together they make three records: two downs and a press.
    QKeyEvent altgr(QEvent::KeyPress, Qt::Key_AltGr, Qt::GroupSwitchModifier);
    QApplication::sendEvent(WidgetOf(edit), &altgr);
    QKeyEvent at(QEvent::KeyPress, Qt::Key_Q, Qt::GroupSwitchModifier, QStringLiteral("@"));
    QApplication::sendEvent(WidgetOf(edit), &at);
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(log.records[0].key, VK_MENU);
    // Pressing AltGr alone already reports both ssCtrl and ssAlt, though its key is VK_MENU only.
    EXPECT_EQ(log.records[0].shift, (TShiftState{ssCtrl, ssAlt}));
    EXPECT_EQ(log.records[1].key, 'Q');
    EXPECT_EQ(log.records[1].shift, (TShiftState{ssCtrl, ssAlt}));
    EXPECT_EQ(log.records[2].what, "press");
    EXPECT_EQ(log.records[2].key, u'@');
    EXPECT_EQ(edit->Text(), "@");
}

// A dead key's accent composed with the next key reaches the edit as an
// input method's commit: OnKeyPress sees the composed character and may
// swallow or replace it, as a typed one.
TEST_F(EditKeys, ComposedCharactersPassThroughOnKeyPress) {
    // Sends the text as a finished composition with no key event, so the log gets a press without
    // a down.
    const auto commit = [&](const QString& text) {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(WidgetOf(edit), &composed);
    };
    commit(QStringLiteral("â"));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].what, "press");
    EXPECT_EQ(log.records[0].key, u'â');
    EXPECT_EQ(edit->Text(), "â");
    log.replace_from = u'é';
    log.replace_to = u'E';
    commit(QStringLiteral("é"));
    log.swallow_press = u'ô';
    commit(QStringLiteral("ô"));
    // The first character went in unchanged, the second became E and the third was swallowed, so
    // two remain.
    EXPECT_EQ(edit->Text(), "âE");
}

// Enter the edit leaves unused still clicks the default button, unless a
// handler swallows it.
TEST_F(EditKeys, EnterGoesOnToTheDefaultButtonUnlessSwallowed) {
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(400, 60, 75, 25);
    button->SetDefault(true);
    int clicks = 0;
    // An event binds an object and one of its methods, so counting clicks takes a small class.
    struct Clicks : TObject {
        int* n;
        void Click(TObject*) { ++*n; }
    } counter;
    // The pointer starts uninitialised, so it must be set before a click can reach the handler.
    counter.n = &clicks;
    button->OnClick = {&counter, &Clicks::Click};
    edit->SetFocus();
    QTest::keyClick(WidgetOf(edit), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    log.swallow_down = VK_RETURN;
    QTest::keyClick(WidgetOf(edit), Qt::Key_Return);
    // The swallowed Return must not reach the button, so the count stays at the one click from
    // before.
    EXPECT_EQ(clicks, 1);
}

// Built on the plain shown form and not on Keys, so no handler is bound until a test binds its
// own.
class TurtleFocus : public window_test::ShownForm {
protected:
    void SetUp() override {
        window_test::ShownForm::SetUp();
        // The component keeps its state per program; this turtle is its first.
        turtle_test::ResetModuleState();
        turtle = new TTurtle(form);
        turtle->SetParent(form);
        turtle->SetBounds(320, 20, 200, 200);
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(320, 240, 75, 25);
        // Waits until the turtle has a surface with a width, so that the tests do not click on a
        // control without an area.
        ASSERT_TRUE(test_support::PumpUntil([&] { return turtle->WindowSurface()->width() > 0; }));
        window_test::Settle();
    }
    TTurtle* turtle = nullptr;
    TButton* button = nullptr;
};

TEST_F(TurtleFocus, AClickGivesItTheFocusAndItsKeys) {
    // The focus starts elsewhere, so finding it on the turtle later proves that the click moved
    // it.
    button->SetFocus();
    QPoint local;
    // Turns the point (50, 50) of the turtle into the Qt widget lying there and the matching point
    // inside it, since the click has to go to that widget.
    QWidget* target = WidgetAt(turtle, 50, 50, local);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    EXPECT_TRUE(turtle->Focused());

    KeyLog log;
    // Bound after the click, and for downs only, so the one record can come only from the arrow
    // key.
    turtle->OnKeyDown = {&log, &KeyLog::Down};
    QTest::keyClick(WidgetOf(turtle), Qt::Key_Right);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].key, VK_RIGHT);
}

TEST_F(TurtleFocus, TabReachesItWhenItIsATabStop) {
    turtle->SetTabStop(true);
    button->SetFocus();
    // Each Tab goes to whichever widget has the focus by then. The loop stops once the turtle has
    // it, and the limit of four ends the test if it never does.
    for (int i = 0; i < 4 && !turtle->Focused(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(turtle->Focused());
}

}  // namespace
}  // namespace events_test
