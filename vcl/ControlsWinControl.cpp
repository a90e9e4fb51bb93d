// TWinControl: a control with a window of its own: its children, its tab
// order, its native widget's life, the focus and the keys.
#include "vcl/Controls.h"

#include <algorithm>

#include "vcl/WidgetSet.h"

namespace vcl {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The handle goes while controls_ is still filled, because DestroyChildHandles walks that list to
// take the children's widgets down first.
TWinControl::~TWinControl() {
    SetComponentState(ComponentState() << csDestroying);
    // A derived class is gone by now: its override must not run.
    TWinControl::DestroyHandle();
    // The children are detached, not deleted. With parent_ cleared, a child destroyed later does
    // not call RemoveControl on a parent that is gone.
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
    tab_list_.clear();
    if (parent_) {
        parent_->RemoveControl(this);
        parent_ = nullptr;
    }
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    CheckParent(parent);
    // A widget is created under its parent's widget, so the old one cannot follow the control. A
    // new one is made at once only if the new parent has a handle; otherwise it waits for the
    // parent's CreateHandle or for HandleNeeded.
    DestroyHandle();
    TControl::SetParent(parent);
    if (parent_ && parent_->handle_) {
        CreateHandle();
        parent_->UpdateTabChain();
    }
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->TakesTabOrder()) tab_list_.push_back(win);
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), control), tab_list_.end());
    control->parent_ = nullptr;
    // While this control is being destroyed the lists are still kept right, but no layout,
    // repainting or tab chain follows.
    if (ComponentState().Contains(csDestroying)) return;
    // A child with alNone held no strip of the client area, so its leaving moves no sibling.
    if (control->align_ != alNone && !aligning_) AlignControls();
    Invalidate();
    UpdateTabChain();
}

int TWinControl::TabOrder() const {
    if (!parent_) return -1;
    const auto& list = parent_->tab_list_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    // Siblings still to come would shift the place taken now, so the wanted value is also kept for
    // Loaded.
    if (ComponentState().Contains(csLoading)) stored_tab_order_ = value;
    if (!parent_) return;
    auto& list = parent_->tab_list_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The limit is the size after the erase: in a list of four, a value of 9 becomes 3, the last
    // place, and -5 becomes 0.
    const int index = std::clamp(value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    parent_->UpdateTabChain();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Siblings may come in any order in a definition; placing them by
    // rising TabOrder leaves each at the place it asked for.
    std::vector<TWinControl*> stored;
    for (TWinControl* w : tab_list_)
        if (w->stored_tab_order_ >= 0) stored.push_back(w);
    std::stable_sort(stored.begin(), stored.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->stored_tab_order_ < b->stored_tab_order_; });
    // With a asking for 2, b for 0 and c for 1, the list a b c becomes b a c, then b c a, and
    // placing a at 2 leaves it so.
    for (TWinControl* w : stored) {
        auto it = std::find(tab_list_.begin(), tab_list_.end(), w);
        tab_list_.erase(it);
        const int index = std::clamp(w->stored_tab_order_, 0, static_cast<int>(tab_list_.size()));
        tab_list_.insert(tab_list_.begin() + index, w);
    }
    UpdateTabChain();
    if (align_pending_) {
        // The flag is cleared first, since AlignControls sets it again if csLoading is still
        // there.
        align_pending_ = false;
        AlignControls();
    }
}

void TWinControl::HandleNeeded() {
    if (handle_) return;
    if (!IsTopLevel()) {
        if (!parent_) return;
        // Creating the parent's window creates this one with it.
        parent_->HandleNeeded();
        // Either the parent made this widget along with its own, or the parent could not get one,
        // as in a tree with no top-level control. Handle can therefore return null.
        if (handle_ || !parent_->handle_) return;
    }
    CreateHandle();
    UpdateTabChain();
}

TWidgetHandle* TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

bool TWinControl::Focused() const {
    return handle_ && handle_->Focused();
}

void TWinControl::SetFocus() {
    HandleNeeded();
    if (handle_) handle_->SetFocus();
}

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(Char& key) {
    OnKeyPress(this, key);
}

// Gives null when this control is itself the top one; the key events would otherwise deliver the
// same key to it twice.
TWinControl* TWinControl::KeyPreviewer() {
    TWinControl* top = this;
    while (top->parent_) top = top->parent_;
    return top != this && top->PreviewsKeys() ? top : nullptr;
}

// The order matters. SendSize aligns the children before CreateChildHandles, so their widgets
// start out with the aligned bounds, and visibility comes last, so the window appears with its
// children in place. HandleCreated runs once the widget has its text, font and state, but before
// any child has a widget.
void TWinControl::CreateHandle() {
    if (handle_) return;
    // The window system starts before its first widget.
    WidgetSet();
    handle_ = CreateWidget(parent_ ? parent_->handle_ : nullptr);
    handle_->SetBounds(NativeBounds());
    handle_->SetText(Text());
    handle_->SetFont(*Font());
    handle_->SetEnabled(Enabled());
    handle_->SetTabStop(tab_stop_);
    HandleCreated();
    FitSurface();
    SendSize();
    CreateChildHandles();
    handle_->SetVisible(Visible());
    Invalidate();
}

void TWinControl::HandleCreated() {}

bool TWinControl::IsShortCut(WORD, TShiftState) {
    return false;
}

TWidgetHandle* TWinControl::CreateWidget(TWidgetHandle* parent) {
    return CreateNativeWidget(this, parent);
}

bool TWinControl::AnswersDialogKey(bool) const {
    return false;
}

// Searches depth first in the order of controls_, trying a child before its own children; this
// control itself is not asked. A hidden or disabled child is passed over with everything inside
// it.
TWinControl* TWinControl::FindDialogKeyControl(bool cancel) {
    for (TControl* child : controls_) {
        auto* win = dynamic_cast<TWinControl*>(child);
        if (!win || !win->Visible() || !win->Enabled()) continue;
        if (win->AnswersDialogKey(cancel)) return win;
        if (TWinControl* inner = win->FindDialogKeyControl(cancel)) return inner;
    }
    return nullptr;
}

void TWinControl::UserScrolled(bool, int) {}

void TWinControl::TextEditedByUser() {}

// Reaches the whole subtree, as each CreateHandle calls this for its own children. A child that
// already has a widget is left alone.
void TWinControl::CreateChildHandles() {
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child); win && !win->handle_) win->CreateHandle();
}

// This control owns handle_. Clearing it after the delete makes a repeated call do nothing and
// lets a later HandleNeeded build a new widget.
void TWinControl::DestroyHandle() {
    if (!handle_) return;
    DestroyChildHandles();
    delete handle_;
    handle_ = nullptr;
}

void TWinControl::DestroyChildHandles() {
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyHandle();
}

void TWinControl::SetTabStop(bool value) {
    // Kept without a handle too; CreateHandle passes it on later.
    tab_stop_ = value;
    if (handle_) handle_->SetTabStop(value);
    UpdateTabChain();
}

// Any change rebuilds the chain of the whole window from the topmost parent down. Nothing is sent
// while that parent has no handle.
void TWinControl::UpdateTabChain() {
    const TWinControl* top = this;
    while (top->parent_) top = top->parent_;
    if (!top->handle_) return;
    std::vector<TWidgetHandle*> chain;
    top->CollectTabChain(chain);
    WidgetSet()->SetTabChain(chain);
}

void TWinControl::CollectTabChain(std::vector<TWidgetHandle*>& chain) const {
    for (const TWinControl* w : tab_list_) {
        // A control that is no tab stop is left out, yet its children still enter at its place:
        // for a, a panel holding b and c, then d, the chain is a b c d.
        if (w->handle_ && w->tab_stop_) chain.push_back(w->handle_);
        w->CollectTabChain(chain);
    }
}

}  // namespace vcl
