// Menus: the shortcut helpers, the item tree, a form's menu bar (the
// client area below it, the native bar following the items, shortcuts
// taken before key events), pop-up menus, and menus in definitions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

#include "Support.h"
#include "tests/support/Pump.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/streaming/Streaming.h"

namespace controls_test {
namespace {

using namespace vcl;

// Checks menus from bare values up to whole forms. The first tests need no window: they convert
// shortcuts and build item trees by hand. The MenuBar fixture then prepares a File menu on a shown
// form without attaching it, so a test decides when SetMenu puts up the bar, and compares the
// library's items with the QMenuBar and QActions found below the form. The listener's log is the
// shared evidence of which item clicked and how often. The last tests read forms from text, where
// menus are named before they are defined.
struct ShortCutCase {
    const char* name;
    WORD key;
    TShiftState shift;
    TShortCut value;
    const char* text;
};

class ShortCuts : public ::testing::TestWithParam<ShortCutCase> {};

// Takes each row through the conversions in both directions. A value is the key code in the low
// byte plus a bit for each modifier: 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt. So Ctrl+Q is 0x4000 +
// 0x51 = 16465, and Shift+Ctrl+F5 is 0x2000 + 0x4000 + 0x74 = 0x6074.
TEST_P(ShortCuts, ReadAndWriteThePlatformsValuesAndTexts) {
    const ShortCutCase& c = GetParam();
    EXPECT_EQ(ShortCut(c.key, c.shift), c.value);
    EXPECT_EQ(ShortCutToText(c.value), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.value);
    std::string lower = c.text;
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(TextToShortCut(lower), c.value) << "without regard to case";
    WORD key = 0;
    TShiftState shift;
    ShortCutToKey(c.value, key, shift);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(shift, c.shift);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortCuts,
    ::testing::Values(ShortCutCase{"CtrlQ", 'Q', {ssCtrl}, 16465, "Ctrl+Q"},
                      ShortCutCase{"ShiftCtrlF5", VK_F1 + 4, {ssShift, ssCtrl}, 0x6074, "Shift+Ctrl+F5"},
                      ShortCutCase{"AltEnter", VK_RETURN, {ssAlt}, 0x800D, "Alt+Enter"},
                      ShortCutCase{"Del", VK_DELETE, {}, VK_DELETE, "Del"},
                      ShortCutCase{"CtrlPgDn", VK_NEXT, {ssCtrl}, 0x4022, "Ctrl+PgDn"},
                      ShortCutCase{"Digit", '7', {ssCtrl}, 0x4037, "Ctrl+7"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text counts only as a whole: a modifier with no key, or with an unknown key name, gives scNone
// rather than the modifier bits alone.
TEST(ShortCutTexts, WithoutAKeyNameAreNone) {
    EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
    EXPECT_EQ(TextToShortCut("Ctrl+Banana"), scNone);
    EXPECT_EQ(TextToShortCut(""), scNone);
    EXPECT_EQ(ShortCutToText(scNone), "");
    EXPECT_EQ(ShortCut(0x1FF, {ssCtrl}), scNone) << "no key beyond a byte";
}

TEST(MenuItems, FormATreeThatFollowsReleases) {
    TMainMenu menu(nullptr);
    auto* file = new TMenuItem(nullptr);
    auto* open = new TMenuItem(nullptr);
    auto* exit = new TMenuItem(nullptr);
    menu.Items()->Add(file);
    file->Add(exit);
    // Inserting at 0 pushes exit from index 0 to 1, which the MenuIndex check below relies on.
    file->Insert(0, open);
    EXPECT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Items(0), open);
    EXPECT_EQ(exit->MenuIndex(), 1);
    EXPECT_EQ(exit->GetParentMenu(), &menu);
    EXPECT_THROW(file->Add(open), EMenuError) << "an item is in a menu once";
    // open is already a child of file, so this would close a loop in the tree.
    EXPECT_THROW(open->Add(file), EMenuError) << "nor inside itself";
    EXPECT_THROW(file->Items(2), EMenuError);
    // Moves exit ahead of open within the same parent; the count stays at 2 until open is deleted.
    exit->SetMenuIndex(0);
    EXPECT_EQ(file->Items(0), exit);
    delete open;
    EXPECT_EQ(file->Count(), 1) << "a released item leaves its parent";
    // Remove only detaches the item and does not release it: exit is still read afterwards, and
    // the test has to delete it itself.
    file->Remove(exit);
    EXPECT_EQ(exit->Parent(), nullptr);
    EXPECT_EQ(exit->GetParentMenu(), nullptr);
    delete exit;
}

// Items 0 and 1 share group 1 and item 2 is alone in group 2. Checking an item clears the others
// of its own group under the same parent.
TEST(MenuItems, RadioItemsOfAGroupCheckOneAtATime) {
    TPopupMenu menu(nullptr);
    TMenuItem* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = new TMenuItem(nullptr);
        items[i]->SetRadioItem(true);
        items[i]->SetGroupIndex(i < 2 ? 1 : 2);
        menu.Items()->Add(items[i]);
    }
    // Checked first on purpose: the two checks in group 1 that follow would clear it if the groups
    // were not kept apart.
    items[2]->SetChecked(true);
    items[0]->SetChecked(true);
    items[1]->SetChecked(true);
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked()) << "another group";
}

TEST(MenuItems, ADisabledItemDoesNotClickNorTakeItsShortCut) {
    TMainMenu menu(nullptr);
    Listener listener;
    auto* file = new TMenuItem(nullptr);
    auto* exit = new TMenuItem(nullptr);
    menu.Items()->Add(file);
    file->Add(exit);
    exit->SetShortCut(TextToShortCut("Ctrl+Q"));
    exit->OnClick = listener.OnClick();
    // IsShortCut does more than ask: on a match it clicks the item. This call makes the single log
    // entry that the end of the test counts.
    EXPECT_TRUE(menu.IsShortCut('Q', {ssCtrl}));
    // The modifiers must match exactly, so an additional Shift is a different shortcut and clicks
    // nothing.
    EXPECT_FALSE(menu.IsShortCut('Q', {ssCtrl, ssShift}));
    exit->SetEnabled(false);
    exit->Click();
    EXPECT_FALSE(menu.IsShortCut('Q', {ssCtrl}));
    // Still the one click from the enabled item: neither Click nor the shortcut got through once
    // it was disabled.
    EXPECT_EQ(listener.log.size(), 1u);
}

// A form with File (New, a line, Exit with Ctrl+Q) as its menu.
class MenuBar : public OnForm {
protected:
    void SetUp() override {
        OnForm::SetUp();
        menu = new TMainMenu(form);
        file = Item(menu->Items(), "&File");
        create = Item(file, "&New");
        Item(file, "-");
        exit = Item(file, "E&xit");
        exit->SetShortCut(TextToShortCut("Ctrl+Q"));
        exit->OnClick = listener.OnClick();
    }
    // Appends a new item to the parent. Tests also call it while the bar is showing, to see the
    // native menu grow.
    TMenuItem* Item(TMenuItem* parent, const std::string& caption) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
    // Searches the native children on each call instead of keeping a pointer, since the bar comes
    // and goes with the form's menu. Null means the form has no bar.
    QMenuBar* Bar() { return NativeOf(form)->findChild<QMenuBar*>(); }
    // The native drop-down of the first title, or null without a bar or titles. Call it again
    // after adding items rather than keeping the old pointer.
    QMenu* FileMenu() {
        QMenuBar* bar = Bar();
        return bar && !bar->actions().empty() ? bar->actions()[0]->menu() : nullptr;
    }

    TMainMenu* menu = nullptr;
    TMenuItem* file = nullptr;
    TMenuItem* create = nullptr;
    TMenuItem* exit = nullptr;
};

// The form's outer height is fixed, so the bar's height comes out of the client area: 300 becomes
// 300 - kMenuBarHeight, and the aligned panel shrinks with it. Taking the menu off gives the
// height back.
TEST_F(MenuBar, TakesItsHeightFromTheClientAreaAndTheControlsMoveBelowIt) {
    auto* panel = Place<TPanel>(0, 0);
    panel->SetAlign(alClient);
    EXPECT_EQ(form->ClientHeight(), 300);
    form->SetMenu(menu);
    EXPECT_EQ(form->Height(), 300 + TForm::kFrameHeight) << "the outer size stays";
    EXPECT_EQ(form->ClientHeight(), 300 - kMenuBarHeight);
    EXPECT_EQ(panel->Height(), 300 - kMenuBarHeight);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 400, kMenuBarHeight));
    // The native position counts from the top of the window, bar included, while the control's own
    // coordinates count from the top of the client area. The offset between them is the bar's
    // height.
    EXPECT_EQ(NativeOf(panel)->geometry(), QRect(0, kMenuBarHeight, 400, 300 - kMenuBarHeight));
    EXPECT_EQ(NativeOf(form)->height(), 300) << "the window holds the bar and the client area";
    form->SetMenu(nullptr);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(form->ClientHeight(), 300);
    EXPECT_EQ(NativeOf(panel)->geometry(), QRect(0, 0, 400, 300));
}

TEST_F(MenuBar, ShowsTheItemsAndFollowsTheirChanges) {
    form->SetMenu(menu);
    QMenu* items = FileMenu();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(Bar()->actions()[0]->text(), "&File");
    ASSERT_EQ(items->actions().size(), 3);
    EXPECT_EQ(items->actions()[0]->text(), "&New");
    EXPECT_TRUE(items->actions()[1]->isSeparator());
    // Qt draws the text after the tab in the menu's shortcut column, so the key is shown without
    // being bound to the action.
    EXPECT_EQ(items->actions()[2]->text(), "E&xit\tCtrl+Q");
    EXPECT_TRUE(items->actions()[2]->shortcut().isEmpty()) << "the form takes shortcuts, not the bar";
    // Enabled and checked states reach the native menu at once: they are read through the same
    // pointer with no event loop run in between.
    create->SetEnabled(false);
    create->SetChecked(true);
    EXPECT_FALSE(items->actions()[0]->isEnabled());
    EXPECT_TRUE(items->actions()[0]->isChecked());
    Item(file, "&Save");
    // An added item is looked for only after pending events have run, and through a fresh
    // FileMenu().
    Settle();
    ASSERT_NE(FileMenu(), nullptr);
    ASSERT_EQ(FileMenu()->actions().size(), 4);
    EXPECT_EQ(FileMenu()->actions()[3]->text(), "&Save");
}

TEST_F(MenuBar, ChoosingAnItemClicksIt) {
    form->SetMenu(menu);
    // Triggering the action stands for the user's choice in the native menu; the sender logged
    // must be the library's item, not the menu.
    FileMenu()->actions()[2]->trigger();
    ASSERT_EQ(listener.log.size(), 1u);
    EXPECT_EQ(listener.log[0].second, exit);
    exit->SetEnabled(false);
    FileMenu()->actions()[2]->trigger();
    EXPECT_EQ(listener.log.size(), 1u);
}

// A style that draws taller bars gets them: the client area moves down
// by the style's height, and the bar's items stay where a click finds them.
TEST_F(MenuBar, IsAsHighAsTheStyleDrawsIt) {
    // The style's name is kept, not its pointer, because setStyle deletes the style it replaces.
    // The old style is created anew from this name at the end.
    const QString before = QApplication::style()->name();
    QStyle* adwaita = QStyleFactory::create(QStringLiteral("Adwaita"));
    if (!adwaita) GTEST_SKIP() << "the Adwaita style is not installed (package adwaita-qt6)";
    QApplication::setStyle(adwaita);
    // A separate bar with one title shows what height the style asks for, independently of the
    // form's own bar.
    QMenuBar probe;
    probe.addMenu(QStringLiteral("&File"));
    const int styled = probe.sizeHint().height();
    // kMenuBarHeight is the lower limit: a style asking for less still gets that much, one asking
    // for more gets its own height.
    EXPECT_EQ(MenuBarHeight(), std::max(kMenuBarHeight, styled));
    form->SetMenu(menu);
    EXPECT_EQ(form->ClientHeight(), 300 - MenuBarHeight());
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 400, MenuBarHeight()));
    const QRect title = Bar()->actionGeometry(Bar()->actions()[0]);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the bar's last
    // row is height - 1.
    EXPECT_LE(title.bottom(), Bar()->height() - 1) << "the title lies inside the bar";
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, title.center());
    EXPECT_TRUE(test_support::PumpUntil([&] { return FileMenu() && FileMenu()->isVisible(); })) << "a click opens the menu";
    if (FileMenu()) FileMenu()->close();
    form->SetMenu(nullptr);
    QApplication::setStyle(QStyleFactory::create(before));
    // With the first style back the height returns too, so it follows the current style and is not
    // remembered from the first call.
    EXPECT_EQ(MenuBarHeight(), kMenuBarHeight);
}

// Opened with the mouse and closed with Esc, a menu leaves the bar
// holding the keys; the form's shortcuts still work then.
TEST_F(MenuBar, AShortcutWorksAfterEscClosedAMenu) {
    form->SetMenu(menu);
    Settle();
    NativeOf(form)->activateWindow();
    const QRect title = Bar()->actionGeometry(Bar()->actions()[0]);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, title.center());
    ASSERT_TRUE(test_support::PumpUntil([&] { return FileMenu() && FileMenu()->isVisible(); }));
    QTest::keyClick(FileMenu(), Qt::Key_Escape);
    // Wait until the menu is really hidden; before that, the focus widget read next might not be
    // the one that Esc leaves behind.
    ASSERT_TRUE(test_support::PumpUntil([&] { return !FileMenu()->isVisible(); }));
    // keyClick sends to the widget it is given, so the key must go where the keyboard focus is.
    // Without a focus widget the form's window takes it.
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : NativeOf(form);
    QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(listener.log.size(), 1u) << "Ctrl+Q did nothing";
    EXPECT_EQ(listener.log[0].second, exit);
}

// Notes the keys that reach a form's OnKeyDown. It leaves key unchanged, so watching does not
// swallow it.
class KeyWatcher : public TObject {
public:
    void KeyDown(TObject*, WORD& key, TShiftState) { keys.push_back(key); }
    std::vector<WORD> keys;
};

TEST_F(MenuBar, TheFormTakesAShortCutBeforeAnyKeyEvent) {
    form->SetMenu(menu);
    // With KeyPreview the form sees the keys meant for the focused edit. Without it the watcher
    // would stay empty anyway, and a count of 0 would prove nothing.
    form->SetKeyPreview(true);
    KeyWatcher watcher;
    form->OnKeyDown = TKeyEvent(&watcher, &KeyWatcher::KeyDown);
    auto* edit = Place<TEdit>(10, 10);
    edit->SetFocus();
    Settle();
    QTest::keyClick(NativeOf(edit), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(listener.log.size(), 1u);
    // Only Q is counted, since pressing Ctrl may arrive as a key of its own.
    EXPECT_EQ(std::count(watcher.keys.begin(), watcher.keys.end(), WORD{'Q'}), 0) << "the shortcut is no key event";
    exit->SetEnabled(false);
    QTest::keyClick(NativeOf(edit), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(listener.log.size(), 1u);
    EXPECT_EQ(std::count(watcher.keys.begin(), watcher.keys.end(), WORD{'Q'}), 1) << "a disabled item's key goes on as a key";
}

TEST_F(MenuBar, ReleasingTheMenuTakesTheBarAway) {
    form->SetMenu(menu);
    // Deleted while still attached: the form must drop its reference, remove the bar and regain
    // the client height at once, as no events are run before the checks.
    delete menu;
    menu = nullptr;
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(form->ClientHeight(), 300);
    EXPECT_EQ(Bar(), nullptr);
}

using Popups = OnForm;

TEST_F(Popups, TheRightButtonOpensTheControlsMenuAndTheChoiceClicksAfterIt) {
    auto* panel = Place<TPanel>(20, 20);
    auto* inner = new TPanel(form);
    inner->SetParent(panel);
    inner->SetBounds(5, 5, 30, 30);
    auto* popup = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption("&Clear");
    item->OnClick = listener.OnClick();
    popup->Items()->Add(item);
    popup->OnPopup = listener.OnSelect();
    panel->SetPopupMenu(popup);
    bool opened = false;
    // Plays the user while the menu is open. Nothing runs the event loop between the right click
    // and the check of opened, so the menu has to run its own loop inside the click, and this
    // timer fires there.
    QTimer::singleShot(50, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open, opened stays false and the test fails below instead of using a null
        // menu.
        if (!shown) return;
        opened = true;
        EXPECT_EQ(shown->actions()[0]->text(), "&Clear");
        EXPECT_TRUE(listener.log.size() == 1u) << "OnPopup before the menu shows";
        // Return chooses the highlighted action, so one has to be made active first.
        shown->setActiveAction(shown->actions()[0]);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    Settle();
    // The point is in inner's own coordinates, well within its 30 x 30 pixels, so the click lands
    // on the panel that has no menu.
    QTest::mouseClick(NativeOf(inner), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(opened) << "no menu opened";
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"select", "click"}));
    EXPECT_EQ(popup->PopupComponent(), panel) << "the inner panel has none: its parent's opens";
    // Releasing the menu must also clear the panel's reference, or it would point to freed memory.
    delete popup;
    EXPECT_EQ(panel->PopupMenu(), nullptr);
}

// The target of the definition below. The reader fills the pointers by component name and binds
// OnClick to Exit1Click. File1, New1, N1 and Clear1 have no field here and are reached only
// through the item tree.
class TMenuForm : public TForm {
public:
    using TForm::TForm;
    TMainMenu* MainMenu1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TPanel* Panel1 = nullptr;
    void Exit1Click(TObject*) { ++exits; }
    int exits = 0;
};

// Serves as both input and expected output, so the order of properties, the indentation and the
// last line break must be exactly what the writer produces. Menu and PopupMenu name components
// that are defined further down.
constexpr const char* kMenuForm = R"(object Form1: TMenuForm
  Left = 0
  Top = 0
  Width = 407
  Height = 343
  Caption = 'Menus'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 185
    Height = 41
    PopupMenu = PopupMenu1
    TabOrder = 0
  end
  object MainMenu1: TMainMenu
    Left = 8
    Top = 8
    object File1: TMenuItem
      Caption = '&File'
      object New1: TMenuItem
        Caption = '&New'
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        ShortCut = 16465
        OnClick = Exit1Click
      end
    end
  end
  object PopupMenu1: TPopupMenu
    AutoPopup = False
    Left = 40
    Top = 8
    object Clear1: TMenuItem
      Caption = 'Clear'
      Checked = True
      RadioItem = True
    end
  end
end
)";

TEST(MenuDefinitions, ReadWithTheFormsMenuAndWriteBackTheSame) {
    // A local static is initialised once per process, so repeating the test does not register the
    // classes again.
    static const bool registered = [] {
        streaming::RegisterPlatformClasses();
        streaming::RegisterClass<TMenuForm>("TMenuForm", "TForm")
            .Field("MainMenu1", &TMenuForm::MainMenu1)
            .Field("PopupMenu1", &TMenuForm::PopupMenu1)
            .Field("Exit1", &TMenuForm::Exit1)
            .Field("Panel1", &TMenuForm::Panel1)
            .Method("Exit1Click", &TMenuForm::Exit1Click);
        return true;
    }();
    (void)registered;
    auto form = std::make_unique<TMenuForm>(nullptr);
    streaming::ReadComponent(form.get(), kMenuForm);
    ASSERT_NE(form->MainMenu1, nullptr);
    EXPECT_EQ(form->Menu(), form->MainMenu1) << "a reference to a component read later";
    // Height in the definition is the outer height, so both the frame and the bar come off the
    // 343.
    EXPECT_EQ(form->ClientHeight(), 343 - TForm::kFrameHeight - kMenuBarHeight);
    ASSERT_EQ(form->MainMenu1->Items()->Count(), 1);
    EXPECT_EQ(form->MainMenu1->Items()->Items(0)->Count(), 3);
    EXPECT_EQ(form->Exit1->Parent(), form->MainMenu1->Items()->Items(0));
    EXPECT_EQ(form->Panel1->PopupMenu(), form->PopupMenu1);
    EXPECT_FALSE(form->PopupMenu1->AutoPopup());
    // The match clicks Exit1, and exits rising to 1 proves that OnClick was bound to the method by
    // name.
    EXPECT_TRUE(form->IsShortCut('Q', {ssCtrl}));
    EXPECT_EQ(form->exits, 1);
    EXPECT_EQ(streaming::WriteComponent(form.get()), kMenuForm);
}

TEST(MenuDefinitions, AReferenceToNoComponentOfTheFormNamesItsLine) {
    auto form = std::make_unique<TForm>(nullptr);
    try {
        streaming::ReadComponent(form.get(), "object Form1: TForm\n  Menu = Nowhere\n  object M: TMainMenu\n  end\nend\n");
        FAIL() << "read a reference to nothing";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_NE(e.Message().find("'Nowhere'"), std::string::npos) << e.Message();
    }
    // A failed read leaves neither a menu nor components such as M on the form, so the same form
    // can be used for the next read.
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(form->ComponentCount(), 0);
    try {
        // Here the name is found but its class does not fit the property; the message has to give
        // the class that was found.
        streaming::ReadComponent(form.get(), "object Form1: TForm\n  Menu = P\n  object P: TPopupMenu\n  end\nend\n");
        FAIL() << "took a pop-up menu for the menu bar";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_NE(e.Message().find("of class TPopupMenu"), std::string::npos) << e.Message();
    }
}

}  // namespace
}  // namespace controls_test
