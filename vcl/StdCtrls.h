#pragma once
// The platform's StdCtrls unit: push buttons, edit fields and labels, each
// a native widget of the window system (vcl/qt/QtStdCtrls.cpp).
//
// A control of this unit is its class here, its published properties in
// RegisterStdCtrls (StdCtrls.cpp), the factory of its native widget
// declared after the class and defined by the widget set (see
// vcl/WidgetSet.h and docs/controls.md).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/WidgetSet.h"

namespace vcl {

// Activated by the mouse, Space and Enter; raises OnClick. A Default
// button also answers Enter, a Cancel button Esc, pressed anywhere in its
// window where the focused control does not use the key.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    bool Default() const { return default_; }
    void SetDefault(bool value) { default_ = value; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    bool AnswersDialogKey(bool cancel) const override { return cancel ? cancel_ : default_; }

private:
    bool default_ = false;
    bool cancel_ = false;
};

TWidgetHandle* CreateNativeWidget(TButton* control, TWidgetHandle* parent);

// A one-line edit with the window system's full editing (selection,
// clipboard, undo); Text follows what the user types. OnChange runs after
// every change of Text, by the user or the program, except while a
// definition is read.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    TNotifyEvent OnChange;

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void TextChanged() override;
    void TextEditedByUser() override;
    virtual void Change();
};

TWidgetHandle* CreateNativeWidget(TEdit* control, TWidgetHandle* parent);

// Static text, shown as it is (no markup).
class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* owner);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool value) { auto_size_ = value; }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    bool TakesTabOrder() const override { return false; }

private:
    bool auto_size_ = true;
};

TWidgetHandle* CreateNativeWidget(TLabel* control, TWidgetHandle* parent);

namespace detail {
bool RegisterStdCtrls();
inline const bool std_ctrls_registered = RegisterStdCtrls();
}  // namespace detail

}  // namespace vcl

// The check boxes, radio buttons, scroll bar, memo, list box and combo box
// of the unit: their classes here, their published properties in
// RegisterStdCtrlsChoices (StdCtrls.cpp), their native widgets in
// vcl/qt/QtChoices.cpp. What the user does reaches them through the public
// members under "From the widget set".

namespace vcl {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The calls below T...Handle are what a native widget takes beyond
// TWidgetHandle; its handle implements both, and the control reaches them
// through NativeCalls.
template <class Calls>
Calls* NativeCalls(TWinControl* control) {
    return control->HandleAllocated() ? dynamic_cast<Calls*>(control->Handle()) : nullptr;
}

// The native side of a check box or radio button.
class TCheckHandle {
public:
    virtual ~TCheckHandle() = default;
    virtual void SetState(TCheckBoxState state, bool allow_grayed) = 0;
};

// A check box: State is Checked, Unchecked or, with AllowGrayed, Grayed. A
// click of the user steps Unchecked, (Grayed,) Checked, Unchecked; every
// change of State, by the user or the program, raises OnClick.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState value);
    bool AllowGrayed() const { return allow_grayed_; }
    void SetAllowGrayed(bool value);

    // From the widget set: the user clicked the box.
    void Toggle();

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;

private:
    void PushState();
    TCheckBoxState state_ = cbUnchecked;
    bool allow_grayed_ = false;
};

TWidgetHandle* CreateNativeWidget(TCheckBox* control, TWidgetHandle* parent);

// A radio button: checking one unchecks the other radio buttons of its
// parent, and raises OnClick; a click of the user checks it. Only the
// checked button of a group is a tab stop.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);

    // From the widget set: the user clicked the button.
    void UserClicked() { SetChecked(true); }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;

private:
    void PushState();
    bool checked_ = false;
};

TWidgetHandle* CreateNativeWidget(TRadioButton* control, TWidgetHandle* parent);

// What a control with a position in a range shows.
struct TRangeState {
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int SmallChange = 1;
    int LargeChange = 1;
    int PageSize = 0;
    bool Vertical = false;
    // Track bars: a tick every Frequency steps, on which sides
    // (1 bottom or right, 2 top or left, 3 both; 0 none).
    int Frequency = 0;
    int TickSides = 0;
};

class TRangeHandle {
public:
    virtual ~TRangeHandle() = default;
    virtual void SetRange(const TRangeState& state) = 0;
};

// A scroll bar of its own: Position runs from Min to Max less PageSize
// (less one); Max below Min or PageSize raises EInvalidOperation. Every
// change of Position, by the user or the program, raises OnChange.
class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* owner);
    TScrollBarKind Kind() const { return kind_; }
    // Turns the bar, swapping Width and Height (not while it is read).
    void SetKind(TScrollBarKind value);
    int Min() const { return min_; }
    void SetMin(int value) { SetParams(position_, value, max_); }
    int Max() const { return max_; }
    void SetMax(int value) { SetParams(position_, min_, value); }
    int Position() const { return position_; }
    void SetPosition(int value) { SetParams(value, min_, max_); }
    int PageSize() const { return page_size_; }
    void SetPageSize(int value);
    int SmallChange() const { return small_change_; }
    void SetSmallChange(int value);
    int LargeChange() const { return large_change_; }
    void SetLargeChange(int value);
    void SetParams(int position, int min, int max);

    TNotifyEvent OnChange;

    // From the widget set: the user moved the bar.
    void UserMoved(int position) { SetPosition(position); }

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;
    virtual void Change();

private:
    void PushRange();
    TScrollBarKind kind_ = sbHorizontal;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int page_size_ = 0;
    int small_change_ = 1;
    int large_change_ = 1;
};

TWidgetHandle* CreateNativeWidget(TScrollBar* control, TWidgetHandle* parent);

// The item lists of list and combo boxes, and a memo's lines: a string
// list that tells its control of every change.
class TControlStrings : public TStringList {
public:
    explicit TControlStrings(std::function<void()> changed) : changed_(std::move(changed)) {}

protected:
    void Changed() override;

private:
    std::function<void()> changed_;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemoHandle {
public:
    virtual ~TMemoHandle() = default;
    virtual void SetOptions(bool read_only, bool word_wrap, TScrollStyle scroll_bars, bool want_tabs) = 0;
};

// Text of several lines: Lines holds them, Text joins them with line
// breaks between. OnChange runs after every change of the text, by the
// user or the program, except while a definition is read.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    TStrings* Lines() const { return lines_.get(); }
    void SetLines(TStrings* value) { lines_->Assign(value); }
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool value);
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return scroll_bars_; }
    void SetScrollBars(TScrollStyle value);
    bool WantTabs() const { return want_tabs_; }
    void SetWantTabs(bool value);

    TNotifyEvent OnChange;

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;
    void TextChanged() override;
    void TextEditedByUser() override;
    virtual void Change();

private:
    void LinesChanged();
    void PushOptions();
    std::unique_ptr<TControlStrings> lines_;
    bool read_only_ = false;
    bool word_wrap_ = true;
    TScrollStyle scroll_bars_ = ssNone;
    bool want_tabs_ = false;
    // Set while Lines follows the text the user typed.
    bool following_ = false;
};

TWidgetHandle* CreateNativeWidget(TMemo* control, TWidgetHandle* parent);

// The native side of a list or combo box.
class TItemsHandle {
public:
    virtual ~TItemsHandle() = default;
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetItemIndex(int index) = 0;
};

// A list of items to choose one of. ItemIndex is the chosen one's index,
// -1 for none; a choice of the user raises OnClick, setting ItemIndex
// raises nothing. With Sorted the items keep in order.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;
    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* value) { items_->Assign(value); }
    int ItemIndex() const { return item_index_; }
    // Outside -1 .. Count - 1 chooses none; kept as read until the
    // definition is loaded.
    void SetItemIndex(int value);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool value) { items_->SetSorted(value); }
    int ItemHeight() const { return item_height_; }
    void SetItemHeight(int value) { item_height_ = value; }

    void Loaded() override;

    // From the widget set: the user chose item `index`.
    void UserSelected(int index);

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;

private:
    void ItemsChanged();
    std::unique_ptr<TControlStrings> items_;
    int item_index_ = -1;
    int item_height_ = 13;
};

TWidgetHandle* CreateNativeWidget(TListBox* control, TWidgetHandle* parent);

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboHandle : public TItemsHandle {
public:
    virtual void SetStyle(TComboBoxStyle style, int drop_down_count) = 0;
};

// An edit with a list to choose from (csDropDown, csSimple), or a list
// alone (csDropDownList, where Text is always the chosen item). Choosing
// an item sets Text to it; setting Text chooses the item equal to it.
// A choice of the user raises OnClick, then OnSelect if assigned, else
// OnChange; typing raises OnChange.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* value) { items_->Assign(value); }
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int value);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool value) { items_->SetSorted(value); }
    int DropDownCount() const { return drop_down_count_; }
    void SetDropDownCount(int value);
    int ItemHeight() const { return item_height_; }
    void SetItemHeight(int value) { item_height_ = value; }

    void Loaded() override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

    // From the widget set: the user chose item `index`.
    void UserSelected(int index);

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void HandleCreated() override;
    void TextChanged() override;
    void TextEditedByUser() override;
    virtual void Change();

private:
    void ItemsChanged();
    void Choose(int index);
    // Chooses the item equal to Text; false when a list alone emptied
    // Text instead.
    bool MatchText();
    std::unique_ptr<TControlStrings> items_;
    int item_index_ = -1;
    bool choosing_ = false;
    TComboBoxStyle style_ = csDropDown;
    int drop_down_count_ = 8;
    int item_height_ = 13;
};

TWidgetHandle* CreateNativeWidget(TComboBox* control, TWidgetHandle* parent);

namespace detail {
bool RegisterStdCtrlsChoices();
inline const bool std_ctrls_choices_registered = RegisterStdCtrlsChoices();
}  // namespace detail

}  // namespace vcl
