// Check boxes, radio buttons and the radio group: what a click of the
// user does, what setting the state does, which raise OnClick, and the
// native widget following the framework's state.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "Support.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace controls_test {
namespace {

using namespace vcl;

using Checks = OnForm;

// Puts controls on the fixture's form with Place, drives either the framework object or its Qt
// widget from NativeOf, and then compares both sides. Handlers taken from the listener append to
// one log, so its size counts the events and the second member of an entry is the sender. A count
// covers only what happens after a handler is assigned, so moving that assignment changes the
// expected numbers.
TEST_F(Checks, ACheckBoxStepsThroughItsStatesOnClicks) {
    auto* box = Place<TCheckBox>(10, 10);
    box->SetCaption("&Grid");
    box->OnClick = listener.OnClick();
    auto* native = NativeOf<QCheckBox>(box);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->text(), "&Grid");
    native->click();
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(native->checkState(), Qt::Checked);
    native->click();
    EXPECT_EQ(box->State(), cbUnchecked);
    // The box is unchecked here, so the three-state cycle starts at grayed, then checked, then
    // unchecked, which is the order of the loop below.
    box->SetAllowGrayed(true);
    for (TCheckBoxState expected : {cbGrayed, cbChecked, cbUnchecked}) {
        native->click();
        EXPECT_EQ(box->State(), expected);
        EXPECT_EQ(native->checkState(), expected == cbGrayed    ? Qt::PartiallyChecked
                                        : expected == cbChecked ? Qt::Checked
                                                                : Qt::Unchecked);
    }
    // Two clicks before AllowGrayed and three after it make five; SetAllowGrayed itself logs
    // nothing.
    EXPECT_EQ(listener.log.size(), 5u) << "each click changed the state once";
}

TEST_F(Checks, SettingTheStateRaisesOnClickOnlyWhenItChanges) {
    auto* box = Place<TCheckBox>(10, 10);
    box->OnClick = listener.OnClick();
    box->SetChecked(true);
    // Setting the value it already has raises nothing, so the two entries expected at the end come
    // from the first SetChecked and from SetState.
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(NativeOf<QCheckBox>(box)->checkState(), Qt::Checked);
    box->SetState(cbGrayed);
    // Checked is true for cbChecked alone; grayed reads as not checked.
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(NativeOf<QCheckBox>(box)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(listener.log.size(), 2u);
}

TEST_F(Checks, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    auto* a = Place<TRadioButton>(10, 10);
    auto* b = Place<TRadioButton>(10, 30);
    auto* panel = Place<TPanel>(200, 10);
    auto* elsewhere = new TRadioButton(form);
    elsewhere->SetParent(panel);
    // Checked before the siblings are touched and without a handler, so it adds nothing to the log
    // and can show whether a choice on the form reaches into the panel.
    elsewhere->SetChecked(true);
    a->OnClick = listener.OnClick();
    b->OnClick = listener.OnClick();
    a->SetChecked(true);
    NativeOf<QRadioButton>(b)->click();
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(elsewhere->Checked()) << "another parent is another group";
    EXPECT_FALSE(NativeOf<QRadioButton>(a)->isChecked());
    EXPECT_TRUE(NativeOf<QRadioButton>(b)->isChecked());
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(b->TabStop()) << "only the checked button is a tab stop";
    NativeOf<QRadioButton>(b)->click();
    EXPECT_TRUE(b->Checked()) << "clicking the checked button keeps it checked";
    EXPECT_TRUE(NativeOf<QRadioButton>(b)->isChecked());
    // One entry for setting a and one for the click on b. Neither the unchecking of a nor the
    // second click on b adds an entry.
    ASSERT_EQ(listener.log.size(), 2u);
    EXPECT_EQ(listener.log[0].second, a);
    EXPECT_EQ(listener.log[1].second, b);
}

using Groups = OnForm;

TEST_F(Groups, ARadioGroupHasAButtonPerItemLaidOutInColumns) {
    auto* group = Place<TRadioGroup>(10, 10);
    group->SetBounds(10, 10, 210, 105);
    group->SetCaption("Pen");
    group->Items()->SetCommaText("Thin,Medium,Thick,Huge,Giant");
    group->SetColumns(2);
    ASSERT_EQ(group->ButtonCount(), 5);
    EXPECT_EQ(NativeOf<QGroupBox>(group)->title(), "Pen");
    EXPECT_EQ(group->Buttons(3)->Caption(), "Huge");
    // The caption's height depends on the font in use, so it is measured here and the expected
    // positions are computed from it.
    const int text = GetTextRenderer()->TextExtent("0", *group->Font()).Y;
    const int rows = 105 - text - 5;
    // Three rows per column, each column (210 - 10) / 2 wide.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group->Buttons(i)->Left(), (i / 3) * 100 + 8);
        // With a text height of 13, rows is 105 - 13 - 5 = 87 and each button is 29 high with
        // nothing left over: the tops are 14, 43 and 72. Item 4 then sits at left 108 and top 43.
        EXPECT_EQ(group->Buttons(i)->Top(), (i % 3) * (rows / 3) + text + 1 + (rows % 3) / 2);
        EXPECT_EQ(group->Buttons(i)->Width(), 100);
        EXPECT_EQ(group->Buttons(i)->Height(), rows / 3);
    }
    group->Items()->Delete(4);
    EXPECT_EQ(group->ButtonCount(), 4);
    // Four items: two per column, the third heads the second column.
    EXPECT_EQ(group->Buttons(2)->Left(), 108);
    EXPECT_EQ(group->Buttons(2)->Top(), group->Buttons(0)->Top());
}

TEST_F(Groups, ItemIndexChecksItsButtonAndClicksRaiseOnClick) {
    auto* group = Place<TRadioGroup>(10, 10);
    group->Items()->SetCommaText("a,b,c");
    group->OnClick = listener.OnClick();
    group->SetItemIndex(1);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    EXPECT_EQ(listener.log.size(), 1u) << "setting ItemIndex raises OnClick";
    NativeOf<QRadioButton>(group->Buttons(2))->click();
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_FALSE(group->Buttons(1)->Checked());
    EXPECT_EQ(listener.log.size(), 2u);
    // The sender is the group, not the button that was clicked inside it.
    EXPECT_EQ(listener.log[1].second, group);
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2) << "beyond the last item: the last";
    // Anything below -1 becomes -1, which leaves no button checked.
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->Buttons(i)->Checked());
    // The last item is chosen and then deleted: index 2 no longer exists in a list of two, so the
    // choice moves to 1.
    group->SetItemIndex(2);
    group->Items()->Delete(2);
    EXPECT_EQ(group->ItemIndex(), 1) << "the index follows the shorter list";
    EXPECT_TRUE(group->Buttons(1)->Checked());
}

}  // namespace
}  // namespace controls_test
