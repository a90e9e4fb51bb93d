// The ExtCtrls unit's radio group.
#include <algorithm>

#include "vcl/ExtCtrls.h"

namespace vcl {

namespace {

// While either state is set, Items and ItemIndex may be only partly read, so neither is checked
// against the other.
bool Loading(const TComponent* c) {
    return c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading);
}

}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner)
    : TWinControl(owner), items_(new TControlStrings([this] { ItemsChanged(); })) {
    // Two items may have the same text; each still gets a button.
    items_->SetDuplicates(dupAccept);
    SetBounds(0, 0, 185, 105);
}

TRadioGroup::~TRadioGroup() {
    // The buttons are children of this window: they go while it still is one.
    for (TRadioButton* b : buttons_) delete b;
}

TWidgetHandle* TRadioGroup::CreateWidget(TWidgetHandle* parent) { return CreateNativeWidget(this, parent); }

void TRadioGroup::ItemsChanged() {
    // Loaded builds the buttons once the whole list is there.
    if (Loading(this)) return;
    // With ItemIndex 4 and three items left it becomes 2, and with none left -1. Otherwise the
    // index stays, so an item inserted before the checked one moves the check to another text.
    if (item_index_ >= items_->Count()) item_index_ = items_->Count() - 1;
    UpdateButtons();
}

// One button per item, the checked one checked, without raising OnClick.
void TRadioGroup::UpdateButtons() {
    // While this is up ButtonClick ignores the clicks that SetChecked causes.
    updating_ = true;
    // Buttons come and go at the end only; the others are kept and get new captions below.
    while (static_cast<int>(buttons_.size()) > items_->Count()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (static_cast<int>(buttons_.size()) < items_->Count()) {
        auto* button = new TRadioButton(this);
        button->OnClick = TNotifyEvent(this, &TRadioGroup::ButtonClick);
        button->SetParent(this);
        buttons_.push_back(button);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetCaption(items_->Strings(static_cast<int>(i)));
        buttons_[i]->SetChecked(static_cast<int>(i) == item_index_);
    }
    updating_ = false;
    ArrangeButtons();
}

// Columns of equal width from 8 pixels in; the rows share the height below
// the caption, their remainder split above and below.
void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty()) return;
    const int count = static_cast<int>(buttons_.size());
    // Rounded up: five items in two columns give three rows, so the columns hold three and two. As
    // there is at least one button, this is never 0 as a divisor.
    const int per_column = (count + columns_ - 1) / columns_;
    const int width = std::max(0, (Width() - 10) / columns_);
    TTextRenderer* renderer = GetTextRenderer();
    const int text_height = renderer ? renderer->TextExtent("0", *Font()).Y : 13;
    // At the default height of 105 with text 13 high, 87 pixels remain. Five rows get 17 each, and
    // the 2 left over move the first row down by 1, to 15.
    const int rows_height = std::max(0, Height() - text_height - 5);
    const int height = rows_height / per_column;
    const int top = text_height + 1 + (rows_height % per_column) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetBounds((i / per_column) * width + 8,
                                                         (i % per_column) * height + top, width, height);
}

void TRadioGroup::ButtonClick(TObject* sender) {
    if (updating_) return;
    const auto it = std::find(buttons_.begin(), buttons_.end(), sender);
    // Only the button that is now checked counts, not one that lost its check.
    if (it == buttons_.end() || !(*it)->Checked()) return;
    // Stored before Click, so that an OnClick handler reads the new ItemIndex.
    item_index_ = static_cast<int>(it - buttons_.begin());
    Click();
}

void TRadioGroup::SetItemIndex(int value) {
    if (Loading(this)) {
        item_index_ = value;
        return;
    }
    // An empty list makes both bounds -1, so the index can only be -1.
    value = std::clamp(value, -1, items_->Count() - 1);
    if (value == item_index_) return;
    if (item_index_ >= 0) {
        // Only the unchecking is silent. The flag is down again before the new button is checked,
        // whose click reaches ButtonClick and raises OnClick; going to -1 checks nothing and
        // raises none.
        updating_ = true;
        buttons_[static_cast<std::size_t>(item_index_)]->SetChecked(false);
        updating_ = false;
    }
    item_index_ = value;
    if (value >= 0) buttons_[static_cast<std::size_t>(value)]->SetChecked(true);
}

void TRadioGroup::SetColumns(int value) {
    // The lower bound also keeps ArrangeButtons from dividing by zero.
    value = std::clamp(value, 1, 16);
    if (value == columns_) return;
    columns_ = value;
    ArrangeButtons();
}

void TRadioGroup::SizeChanged() {
    TWinControl::SizeChanged();
    ArrangeButtons();
}

void TRadioGroup::Loaded() {
    TWinControl::Loaded();
    // The index was kept unchecked while loading; it must be in range before UpdateButtons
    // compares it with the buttons and before SetItemIndex uses it as a subscript.
    item_index_ = std::clamp(item_index_, -1, items_->Count() - 1);
    UpdateButtons();
}

}  // namespace vcl
