// Memo, list box and combo box: lines and items kept with the native
// widget, what the user types and chooses, and which events that raises.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "Support.h"
#include "vcl/StdCtrls.h"

namespace controls_test {
namespace {

using namespace vcl;

using Memos = OnForm;

// Checks the three list-like controls from both sides: changes made through the framework must
// show in the Qt widget, and input sent to the widget must show in the framework's text, items and
// index. The listener's log tells which of these changes raise events. A memo reports the
// program's changes as well as the user's, while a combo box reports the user's alone.
TEST_F(Memos, LinesAndTextAreOneText) {
    auto* memo = Place<TMemo>(10, 10);
    memo->OnChange = listener.OnChange();
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    EXPECT_EQ(memo->Text(), "first\nsecond");
    auto* native = NativeOf<QPlainTextEdit>(memo);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->toPlainText(), "first\nsecond");
    // Both kinds of line break separate lines, so this text gives three.
    memo->SetText("a\r\nb\nc");
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(2), "c");
    // Between BeginUpdate and EndUpdate the clearing and the adding count as one change. With the
    // two Adds and the SetText before, that makes the four entries expected below.
    memo->Lines()->BeginUpdate();
    memo->Lines()->Clear();
    memo->Lines()->Add("one");
    memo->Lines()->EndUpdate();
    EXPECT_EQ(native->toPlainText(), "one");
    EXPECT_EQ(listener.log.size(), 4u) << "one OnChange per change of the text";
}

TEST_F(Memos, WhatTheUserTypesIsTheTextAndTheLinesFollow) {
    auto* memo = Place<TMemo>(10, 10);
    memo->OnChange = listener.OnChange();
    auto* native = NativeOf<QPlainTextEdit>(memo);
    native->setFocus();
    QTest::keyClicks(native, "ab");
    QTest::keyClick(native, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "ab\n") << "the break at the end stays as typed";
    // A break at the end opens no new line in Lines until something follows it; the "c" typed next
    // becomes the second line.
    EXPECT_EQ(memo->Lines()->Count(), 1);
    QTest::keyClicks(native, "c");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(1), "c");
    // One change per key: a, b, Return and c.
    EXPECT_EQ(listener.log.size(), 4u);
    memo->SetReadOnly(true);
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssVertical);
    EXPECT_TRUE(native->isReadOnly());
    EXPECT_EQ(native->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(native->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // ssVertical fixes both bars: the vertical one always shows, the horizontal one never does.
    EXPECT_EQ(native->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

using Lists = OnForm;

TEST_F(Lists, AListBoxShowsItsItemsAndReportsTheUsersChoice) {
    auto* list = Place<TListBox>(10, 10);
    list->OnClick = listener.OnClick();
    list->Items()->SetCommaText("red,green,blue");
    auto* native = NativeOf<QListWidget>(list);
    ASSERT_NE(native, nullptr);
    ASSERT_EQ(native->count(), 3);
    EXPECT_EQ(native->item(2)->text(), "blue");
    list->SetItemIndex(1);
    EXPECT_EQ(native->currentRow(), 1);
    EXPECT_TRUE(listener.log.empty()) << "setting ItemIndex raises nothing";
    // visualItemRect is in the coordinates of the viewport, so the click must be sent to the
    // viewport and not to the list widget.
    QTest::mouseClick(native->viewport(), Qt::LeftButton, {}, native->visualItemRect(native->item(2)).center());
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"click"}));
    // An index beyond the items clears the choice here, whereas a radio group takes its last item.
    list->SetItemIndex(9);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(2);
    // Two items remain, at 0 and 1, so the old index 2 is out of range. The choice does not move
    // along with "blue", which is now at 1.
    list->Items()->Delete(0);
    EXPECT_EQ(list->ItemIndex(), -1) << "an index beyond the items chooses none";
    list->SetSorted(true);
    // In a sorted list Add puts the item at its place in the order, here before "blue" and
    // "green", and the widget shows the same order.
    list->Items()->Add("amber");
    EXPECT_EQ(list->Items()->Strings(0), "amber");
    EXPECT_EQ(native->item(0)->text(), "amber");
}

using Combos = OnForm;

TEST_F(Combos, ChoosingAnItemSetsTheTextAndTheTextChoosesTheItem) {
    auto* combo = Place<TComboBox>(10, 10);
    combo->OnChange = listener.OnChange();
    combo->Items()->SetCommaText("1,2,4,8");
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), "4");
    auto* native = NativeOf<QComboBox>(combo);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->currentText(), "4");
    // The text is looked up among the items: "8" is at index 3, while "16" below matches none and
    // gives -1.
    combo->SetText("8");
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->SetText("16");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "16") << "an edit takes any text";
    EXPECT_EQ(native->currentText(), "16");
    // Chooses "1" first, so that the empty text checked next can only come from setting -1.
    combo->SetItemIndex(0);
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(listener.log.empty()) << "the program's changes raise nothing";
}

TEST_F(Combos, AListAloneTakesOnlyItsItemsAsText) {
    auto* combo = Place<TComboBox>(10, 10);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetCommaText("small,large");
    auto* native = NativeOf<QComboBox>(combo);
    EXPECT_FALSE(native->isEditable());
    combo->SetText("large");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(native->currentIndex(), 1);
    // Without an edit field there is nowhere to keep a text that is no item, so both the choice
    // and the text end up empty.
    combo->SetText("huge");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(native->currentIndex(), -1);
}

TEST_F(Combos, TheUsersChoiceRaisesClickThenSelectOrChange) {
    auto* combo = Place<TComboBox>(10, 10);
    combo->Items()->SetCommaText("a,b");
    combo->OnClick = listener.OnClick();
    combo->OnChange = listener.OnChange();
    auto* native = NativeOf<QComboBox>(combo);
    native->setFocus();
    // Qt sends activated for a choice by the user, not for changes by the program. Emitting it by
    // hand stands for that choice without opening the list, and it does not move the widget's own
    // current index.
    emit native->activated(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "b");
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"click", "change"}));
    // Once OnSelect is assigned it takes the place of OnChange for a choice from the list; click
    // still comes first.
    combo->OnSelect = listener.OnSelect();
    emit native->activated(0);
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"click", "change", "click", "select"}));
    listener.log.clear();
    // Selects the present text so that the typed "b" replaces it and is not appended.
    native->lineEdit()->selectAll();
    QTest::keyClicks(native->lineEdit(), "b");
    EXPECT_EQ(combo->Text(), "b");
    EXPECT_EQ(combo->ItemIndex(), 1) << "typed text equal to an item chooses it";
    QTest::keyClicks(native->lineEdit(), "x");
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Typing raises change even though OnSelect is assigned, and no click. The second key makes
    // the text "bx", which matches no item.
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"change", "change"}));
}

}  // namespace
}  // namespace controls_test
