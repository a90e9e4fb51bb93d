// The StdCtrls unit's memo, list box and combo box, and the string lists
// they keep their lines and items in.
#include <string>
#include <vector>

#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

bool Loading(const TComponent* c) {
    return c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading);
}

std::vector<std::string> ItemsOf(const TStrings& strings) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(strings.Count()));
    for (int i = 0; i < strings.Count(); ++i) items.push_back(strings.Strings(i));
    return items;
}

// The lines joined with a break between each two, as an edit shows them.
std::string JoinLines(const TStrings& lines) {
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i) text += sLineBreak;
        text += lines.Strings(i);
    }
    return text;
}

}  // namespace

void TControlStrings::Changed() {
    TStringList::Changed();
    if (UpdateCount() == 0 && changed_) changed_();
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner), lines_(new TControlStrings([this] { LinesChanged(); })) {
    SetTabStop(true);
    SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

TWidgetHandle* TMemo::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TMemo::HandleCreated() {
    TWinControl::HandleCreated();
    PushOptions();
}

void TMemo::PushOptions() {
    if (auto* native = NativeCalls<TMemoHandle>(this))
        native->SetOptions(read_only_, word_wrap_, scroll_bars_, want_tabs_);
}

void TMemo::SetReadOnly(bool value) {
    read_only_ = value;
    PushOptions();
}

void TMemo::SetWordWrap(bool value) {
    word_wrap_ = value;
    PushOptions();
}

void TMemo::SetScrollBars(TScrollStyle value) {
    scroll_bars_ = value;
    PushOptions();
}

void TMemo::SetWantTabs(bool value) {
    want_tabs_ = value;
    PushOptions();
}

void TMemo::LinesChanged() {
    if (following_) return;
    SetText(JoinLines(*lines_));
}

// Text set by the program: the lines follow, the native widget shows it.
void TMemo::TextChanged() {
    TWinControl::TextChanged();
    if (JoinLines(*lines_) != Text()) {
        following_ = true;
        lines_->SetText(Text());
        following_ = false;
    }
    Change();
}

// Text typed by the user stays as typed (a line break at its end
// included); the lines follow it.
void TMemo::TextEditedByUser() {
    following_ = true;
    lines_->SetText(Text());
    following_ = false;
    Change();
}

void TMemo::Change() {
    if (!Loading(this)) OnChange(this);
}

TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_(new TControlStrings([this] { ItemsChanged(); })) {
    items_->SetDuplicates(dupAccept);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() = default;

TWidgetHandle* TListBox::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TListBox::HandleCreated() {
    TWinControl::HandleCreated();
    auto* handle = NativeCalls<TItemsHandle>(this);
    if (!handle) return;
    handle->SetItems(ItemsOf(*items_));
    handle->SetItemIndex(item_index_);
}

void TListBox::ItemsChanged() {
    if (item_index_ >= items_->Count()) item_index_ = -1;
    auto* handle = NativeCalls<TItemsHandle>(this);
    if (!handle) return;
    handle->SetItems(ItemsOf(*items_));
    handle->SetItemIndex(item_index_);
}

void TListBox::SetItemIndex(int value) {
    if (!Loading(this) && (value < -1 || value >= items_->Count())) value = -1;
    item_index_ = value;
    if (auto* native = NativeCalls<TItemsHandle>(this)) native->SetItemIndex(item_index_);
}

void TListBox::Loaded() {
    TWinControl::Loaded();
    if (item_index_ < -1 || item_index_ >= items_->Count()) item_index_ = -1;
    if (auto* native = NativeCalls<TItemsHandle>(this)) native->SetItemIndex(item_index_);
}

void TListBox::UserSelected(int index) {
    if (index < -1 || index >= items_->Count() || index == item_index_) return;
    item_index_ = index;
    Click();
}

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), items_(new TControlStrings([this] { ItemsChanged(); })) {
    items_->SetDuplicates(dupAccept);
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() = default;

TWidgetHandle* TComboBox::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TComboBox::HandleCreated() {
    TWinControl::HandleCreated();
    auto* handle = NativeCalls<TComboHandle>(this);
    if (!handle) return;
    handle->SetStyle(style_, drop_down_count_);
    handle->SetItems(ItemsOf(*items_));
    handle->SetItemIndex(item_index_);
    // The edit shows the text, which choosing the item may have replaced.
    Handle()->SetText(Text());
}

void TComboBox::ItemsChanged() {
    if (item_index_ >= items_->Count()) item_index_ = -1;
    auto* handle = NativeCalls<TComboHandle>(this);
    if (!handle) return;
    handle->SetItems(ItemsOf(*items_));
    handle->SetItemIndex(item_index_);
    Handle()->SetText(Text());
}

// The item chosen and the text agree; no event.
void TComboBox::Choose(int index) {
    item_index_ = index;
    if (auto* native = NativeCalls<TComboHandle>(this)) native->SetItemIndex(index);
    choosing_ = true;
    if (index >= 0) {
        SetText(items_->Strings(index));
    } else if (style_ == csDropDownList) {
        SetText("");
    }
    choosing_ = false;
}

void TComboBox::SetItemIndex(int value) {
    if (Loading(this)) {
        item_index_ = value;
        return;
    }
    if (value < -1 || value >= items_->Count()) value = -1;
    if (value == item_index_) return;
    // Choosing no item in an edit empties it, as choosing one fills it.
    Choose(value);
    if (value < 0 && style_ != csDropDownList) SetText("");
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (value == style_) return;
    style_ = value;
    if (auto* handle = NativeCalls<TComboHandle>(this)) {
        handle->SetStyle(style_, drop_down_count_);
        handle->SetItemIndex(item_index_);
        Handle()->SetText(Text());
    }
}

void TComboBox::SetDropDownCount(int value) {
    drop_down_count_ = value;
    if (auto* native = NativeCalls<TComboHandle>(this)) native->SetStyle(style_, drop_down_count_);
}

// Text set by the program chooses the item equal to it; a list alone
// takes no other text.
void TComboBox::TextChanged() {
    if (!Loading(this) && !choosing_ && !MatchText()) return;
    TWinControl::TextChanged();
}

bool TComboBox::MatchText() {
    const int index = items_->IndexOf(Text());
    item_index_ = index >= 0 && items_->Strings(index) == Text() ? index : -1;
    if (auto* native = NativeCalls<TComboHandle>(this)) native->SetItemIndex(item_index_);
    if (item_index_ < 0 && style_ == csDropDownList && !Text().empty()) {
        SetText("");
        return false;
    }
    return true;
}

void TComboBox::TextEditedByUser() {
    const int index = items_->IndexOf(Text());
    item_index_ = index >= 0 && items_->Strings(index) == Text() ? index : -1;
    Change();
}

void TComboBox::UserSelected(int index) {
    if (index < 0 || index >= items_->Count()) return;
    Choose(index);
    Click();
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TComboBox::Change() {
    if (!Loading(this)) OnChange(this);
}

// A definition stores ItemIndex and Text before the items: both are
// resolved once the items are there, the index winning.
void TComboBox::Loaded() {
    TWinControl::Loaded();
    const int stored = item_index_;
    if (stored >= 0 && stored < items_->Count()) {
        Choose(stored);
    } else if (MatchText() && HandleAllocated()) {
        Handle()->SetText(Text());
    }
}

}  // namespace vcl
