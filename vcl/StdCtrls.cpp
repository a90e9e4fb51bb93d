/*
 * Builds the push button, edit and label, and tells the streaming system which properties and
 * events of the unit's controls a form definition can hold. The constructors set the starting size
 * and tab stop, CreateWidget passes the control to the widget set's factory, and both kinds of
 * text change in an edit meet in Change. The two registration functions run during static
 * initialization, through inline constants in the header, so they can't rely on anything main sets
 * up. Each one registers a class with its base and then adds accessors in a chosen order, which
 * matters where one setter alters what another has set.
 */
#include "vcl/StdCtrls.h"

#include "vcl/streaming/Publish.h"

namespace vcl {

// The tab stop set here is the same value that RegisterStdCtrls gives as the last argument of
// TabStop, so change the two together.
TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

// The overload is picked by the static type of `this`, so a class derived from TButton gets the
// button's widget unless it overrides this method.
TWidgetHandle* TButton::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

TWidgetHandle* TEdit::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

// The base class handles the new text first, so an OnChange handler runs after that work is done.
void TEdit::TextChanged() {
    TWinControl::TextChanged();
    Change();
}

// Typed text skips TWinControl::TextChanged and goes straight to the notification.
void TEdit::TextEditedByUser() {
    Change();
}

// Stays silent while a definition is read, so that a Text value being loaded doesn't run a handler
// on a form that is only partly built.
void TEdit::Change() {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
    OnChange(this);
}

// Sets no tab stop, unlike the button and the edit; TakesTabOrder also answers false for a label.
TLabel::TLabel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 65, 17);
}

TWidgetHandle* TLabel::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

namespace detail {

// The result carries no information: it is there so that an inline constant can be initialized by
// the call.
bool RegisterStdCtrls() {
    using namespace streaming;
    // TabOrder is given without a closing value, unlike TabStop, since a control's place among its
    // siblings has no one usual number.
    auto button = RegisterClass<TButton>("TButton", "TWinControl");
    button.String("Caption", &TButton::Caption, &TButton::SetCaption, "")
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Integer("TabOrder", &TButton::TabOrder, &TButton::SetTabOrder)
        .Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    MouseEvents(button);
    KeyEvents(button);
    auto edit = RegisterClass<TEdit>("TEdit", "TWinControl");
    edit.Integer("TabOrder", &TEdit::TabOrder, &TEdit::SetTabOrder)
        .Boolean("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true)
        .String("Text", &TEdit::Text, &TEdit::SetText, "")
        .Event("OnChange", &TEdit::OnChange);
    MouseEvents(edit);
    KeyEvents(edit);
    // TabOrder, TabStop and the key events are left out, as a label takes no part in the tab
    // order.
    auto label = RegisterClass<TLabel>("TLabel", "TWinControl");
    label.Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
        .String("Caption", &TLabel::Caption, &TLabel::SetCaption, "");
    MouseEvents(label);
    return true;
}

}  // namespace detail

}  // namespace vcl

namespace vcl::detail {

bool RegisterStdCtrlsChoices() {
    using namespace streaming;
    // The names stand in the order of the enumerators, so index 2 here is cbGrayed; a new
    // enumerator needs its name at the same place. Static storage keeps the arrays alive after the
    // function returns.
    static constexpr std::string_view kCheckStateIdents[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
    static constexpr std::string_view kScrollBarKindIdents[] = {"sbHorizontal", "sbVertical"};
    static constexpr std::string_view kScrollStyleIdents[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
    static constexpr std::string_view kComboStyleIdents[] = {"csDropDown", "csSimple", "csDropDownList",
                                                             "csOwnerDrawFixed", "csOwnerDrawVariable"};
    // Checked follows from State but is stored beside it, as the platform does.
    auto check = RegisterClass<TCheckBox>("TCheckBox", "TWinControl");
    // State follows Checked so that it has the last word when they are read in this order. A
    // grayed box reports Checked as false, and SetChecked(false) coming after State would turn
    // cbGrayed into cbUnchecked.
    check.Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .String("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption, "")
        .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
        .Enum("State", &TCheckBox::State, &TCheckBox::SetState, kCheckStateIdents, cbUnchecked)
        .Integer("TabOrder", &TCheckBox::TabOrder, &TCheckBox::SetTabOrder)
        .Boolean("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop, true);
    MouseEvents(check);
    auto radio = RegisterClass<TRadioButton>("TRadioButton", "TWinControl");
    // SetChecked also sets TabStop, so TabStop comes later and a value read for it isn't
    // overwritten.
    radio.String("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption, "")
        .Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false)
        .Integer("TabOrder", &TRadioButton::TabOrder, &TRadioButton::SetTabOrder)
        .Boolean("TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop, false);
    MouseEvents(radio);
    auto bar = RegisterClass<TScrollBar>("TScrollBar", "TWinControl");
    // Max, Min and Position pass through SetParams one at a time, so their order counts. For a bar
    // of 200 to 300 at 250, Max gives 0 to 300, Min then moves Position up to 200, and Position
    // sets 250. Min first would throw, as 200 is above the starting Max of 100, and Position first
    // would be clamped to 100.
    bar.Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, kScrollBarKindIdents, sbHorizontal)
        .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
        .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
        .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
        .Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
        .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
        .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
        .Integer("TabOrder", &TScrollBar::TabOrder, &TScrollBar::SetTabOrder)
        .Boolean("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop, true)
        .Event("OnChange", &TScrollBar::OnChange);
    MouseEvents(bar);
    auto memo = RegisterClass<TMemo>("TMemo", "TWinControl");
    // Lines has a getter alone, so reading fills the list the memo already owns. The text is
    // published through it and not as a Text property.
    memo.Object("Lines", &TMemo::Lines)
        .Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false)
        .Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, kScrollStyleIdents, ssNone)
        .Integer("TabOrder", &TMemo::TabOrder, &TMemo::SetTabOrder)
        .Boolean("TabStop", &TMemo::TabStop, &TMemo::SetTabStop, true)
        .Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false)
        .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
        .Event("OnChange", &TMemo::OnChange);
    MouseEvents(memo);
    auto list = RegisterClass<TListBox>("TListBox", "TWinControl");
    list.Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight, 16)
        .Integer("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex, -1)
        .Object("Items", &TListBox::Items)
        .Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
        .Integer("TabOrder", &TListBox::TabOrder, &TListBox::SetTabOrder)
        .Boolean("TabStop", &TListBox::TabStop, &TListBox::SetTabStop, true);
    MouseEvents(list);
    // The items come last, as the platform stores them, after the index
    // and the text they decide.
    auto combo = RegisterClass<TComboBox>("TComboBox", "TWinControl");
    combo.Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, kComboStyleIdents, csDropDown)
        .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
        .Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 16)
        .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false)
        .Integer("TabOrder", &TComboBox::TabOrder, &TComboBox::SetTabOrder)
        .Boolean("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true)
        .String("Text", &TComboBox::Text, &TComboBox::SetText, "")
        .Event("OnChange", &TComboBox::OnChange)
        .Event("OnSelect", &TComboBox::OnSelect);
    MouseEvents(combo);
    // Added apart from the chain above so that it lands behind the mouse events too.
    combo.Object("Items", &TComboBox::Items);
    return true;
}

}  // namespace vcl::detail
