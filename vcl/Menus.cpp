/*
 * Keeps menus as trees of items and turns shortcuts into text and back. A menu holds one hidden
 * root item, and the items a user sees hang below it. A change to an item climbs the parent links
 * to the root, which knows its menu, and the menu passes it on to its observers; an item in a
 * detached tree reports to nobody. Key presses go the other way: the menu searches down from the
 * root and clicks the item it finds. Parent links and item lists must agree, so moves go through
 * Insert and Delete, which update both.
 */
#include "vcl/Menus.h"

#include <algorithm>
#include <string_view>

#include "vcl/SysUtils.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

namespace {

struct KeyName {
    WORD key;
    std::string_view name;
};

// Used in both directions through NameOfKey, so an entry added here can at once be written as text
// and read back.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},  {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},      {VK_HOME, "Home"},   {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};

// Letters and digits are their own key codes. Function keys are counted from VK_F1: 0x74 is 0x74 -
// 0x70 + 1, "F5". An empty result means the key has no name, and callers test for that.
std::string NameOfKey(WORD key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return std::string(k.name);
    return {};
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
    // The high byte is where the modifier bits go, so a key code reaching into it would be
    // mistaken for Shift, Ctrl or Alt. Ctrl+Shift+F5 becomes 0x74 | 0x2000 | 0x4000 = 0x6074.
    if (key & 0xFF00) return scNone;
    TShortCut result = key;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortcut, WORD& key, TShiftState& shift) {
    key = shortcut & 0xFF;
    shift = {};
    if (shortcut & scShift) shift << ssShift;
    if (shortcut & scCtrl) shift << ssCtrl;
    if (shortcut & scAlt) shift << ssAlt;
}

std::string ShortCutToText(TShortCut shortcut) {
    const std::string name = NameOfKey(shortcut & 0xFF);
    // Modifiers alone give no text, so a nameless key never yields a dangling "Ctrl+".
    if (name.empty()) return {};
    std::string text;
    if (shortcut & scShift) text += "Shift+";
    if (shortcut & scCtrl) text += "Ctrl+";
    if (shortcut & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    std::string_view rest = text;
    TShortCut modifiers = 0;
    // Prefixes are taken off in whatever order they come, so "Ctrl+Shift+F5" reads the same as the
    // "Shift+Ctrl+F5" that ShortCutToText writes.
    for (;;) {
        if (StartsWithText(rest, "Shift+")) {
            modifiers |= scShift;
            rest.remove_prefix(6);
        } else if (StartsWithText(rest, "Ctrl+")) {
            modifiers |= scCtrl;
            rest.remove_prefix(5);
        } else if (StartsWithText(rest, "Alt+")) {
            modifiers |= scAlt;
            rest.remove_prefix(4);
        } else {
            break;
        }
    }
    if (rest.empty()) return scNone;
    // Reverses NameOfKey by trying the codes from VK_BACK up. Equal length makes the prefix test a
    // whole-name match, so "F1" is not taken for "F12". For "ctrl+q" the rest "q" matches at 0x51,
    // giving 0x4051.
    for (WORD key = 0x08; key <= 0xFF; ++key) {
        const std::string name = NameOfKey(key);
        if (!name.empty() && name.size() == rest.size() && StartsWithText(rest, name))
            return static_cast<TShortCut>(key | modifiers);
    }
    return scNone;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    OnClick = nullptr;
    // Leaving the parent first cuts this branch off from the menu, so observers hear of one
    // removal and not of each child deleted next. Those deletions end the loop because each
    // child's destructor removes it from items_.
    if (parent_) parent_->Remove(this);
    while (!items_.empty()) delete items_.back();
}

void TMenuItem::MenuChanged(bool rebuild) {
    if (TMenu* menu = GetParentMenu()) menu->Changed(this, rebuild);
}

// Only a root carries menu_, so the climb must reach the top; a tree that hangs in no menu gives
// nullptr.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

// Whether the item turns into or out of a line is worked out before caption_ is overwritten, since
// IsLine reads the old caption. Only such a turn asks for a rebuild.
void TMenuItem::SetCaption(const std::string& value) {
    if (value == caption_) return;
    // A line and a command are drawn differently.
    const bool line_changes = (value == "-") != IsLine();
    caption_ = value;
    MenuChanged(line_changes);
}

void TMenuItem::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    if (value && radio_item_) TurnSiblingsOff();
    MenuChanged(false);
}

// Keeps one checked radio item per group among siblings: the item that changed last wins. It
// writes checked_ directly and reports each sibling it unchecks.
void TMenuItem::TurnSiblingsOff() {
    if (!parent_) return;
    for (TMenuItem* sibling : parent_->items_) {
        if (sibling == this || !sibling->radio_item_ || sibling->group_index_ != group_index_ || !sibling->checked_)
            continue;
        sibling->checked_ = false;
        sibling->MenuChanged(false);
    }
}

void TMenuItem::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    MenuChanged(false);
}

void TMenuItem::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    MenuChanged(false);
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == radio_item_) return;
    radio_item_ = value;
    if (value && checked_) TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetGroupIndex(int value) {
    if (value == group_index_) return;
    group_index_ = value;
    if (radio_item_ && checked_) TurnSiblingsOff();
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (value == shortcut_) return;
    shortcut_ = value;
    MenuChanged(false);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    return items_[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

// The parent is kept in a local because Delete clears parent_. The index counts positions after
// the removal: moving A in A B C to 2 leaves B C, then inserts at 2 for B C A. Observers are told
// twice, once for each step.
void TMenuItem::SetMenuIndex(int value) {
    if (!parent_) return;
    TMenuItem* parent = parent_;
    value = std::clamp(value, 0, parent->Count() - 1);
    if (value == MenuIndex()) return;
    parent->Delete(MenuIndex());
    parent->Insert(value, this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (item->parent_ == this) throw EMenuError("Menu inserted twice");
    // The walk starts at this item, so adding an item to itself is refused along with adding an
    // ancestor; either would make a loop that GetParentMenu could not climb out of.
    for (const TMenuItem* p = this; p; p = p->parent_)
        if (p == item) throw EMenuError("Sub-menu is not in menu");
    if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
    // Done after all the checks, so a refused insert leaves the item where it was. The old parent
    // is a different one here, so index stays valid.
    if (item->parent_) item->parent_->Remove(item);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    MenuChanged(true);
}

void TMenuItem::Delete(int index) {
    TMenuItem* item = Items(index);
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    // Reported from the parent, because the item taken out no longer has a way to the menu.
    MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) throw EMenuError("Sub-menu is not in menu");
    Delete(index);
}

void TMenuItem::Clear() {
    while (!items_.empty()) delete items_.back();
}

void TMenuItem::Click() {
    if (enabled_) OnClick(this);
}

// The root has no owner, so the menu itself must delete it.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() {
    // Observers are told while the items still exist, then dropped, so that deleting the tree
    // notifies no one. Looping over a copy lets an observer call RemoveObserver from within its
    // call.
    for (TMenuObserver* o : std::vector<TMenuObserver*>(observers_)) o->MenuGone();
    observers_.clear();
    delete items_;
}

void TMenu::Changed(TMenuItem* item, bool rebuild) {
    for (TMenuObserver* o : std::vector<TMenuObserver*>(observers_)) o->ItemChanged(item, rebuild);
}

void TMenu::AddObserver(TMenuObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void TMenu::RemoveObserver(TMenuObserver* observer) { std::erase(observers_, observer); }

TMenuItem* TMenu::FindShortCut(TShortCut shortcut) const {
    // Items without a shortcut store scNone, so searching for it would match the first of them.
    if (shortcut == scNone) return nullptr;
    // Searches level by level, so an item nearer the root wins over a deeper one with the same
    // shortcut. A disabled or hidden item is skipped with its whole submenu.
    std::vector<TMenuItem*> pending{items_};
    while (!pending.empty()) {
        TMenuItem* item = pending.front();
        pending.erase(pending.begin());
        for (TMenuItem* child : item->items_) {
            if (!child->enabled_ || !child->visible_) continue;
            if (child->shortcut_ == shortcut) return child;
            pending.push_back(child);
        }
    }
    return nullptr;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift) {
    TMenuItem* item = FindShortCut(ShortCut(key, shift));
    if (!item) return false;
    item->Click();
    return true;
}

void TPopupMenu::Popup(int x, int y) {
    // Raised before the menu is shown, so a handler can still change the items about to appear.
    OnPopup(this);
    PopupNativeMenu(this, x, y);
}

void TPopupMenu::PopupAt(TWinControl* control, int x, int y) {
    OnPopup(this);
    PopupNativeMenu(this, control, x, y);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == popup_component_) popup_component_ = nullptr;
}

namespace detail {

namespace {

// An item read inside a menu or another item is added to it.
bool PlaceItem(TMenuItem* item, TComponent* container) {
    if (auto* menu = dynamic_cast<TMenu*>(container)) {
        menu->Items()->Add(item);
        return true;
    }
    if (auto* parent = dynamic_cast<TMenuItem*>(container)) {
        parent->Add(item);
        return true;
    }
    return false;
}

// The reverse of PlaceItem: for an item directly under the root it names the menu, keeping the
// hidden root out of sight.
TComponent* ItemContainer(TMenuItem* item) {
    TMenuItem* parent = item->Parent();
    if (!parent) return nullptr;
    if (!parent->Parent()) return parent->GetParentMenu();
    return parent;
}

}  // namespace

bool RegisterMenus() {
    using namespace streaming;
    // The last value given for each property equals the one a new object starts with, so the two
    // need to change together. TMenu is registered ahead of the classes that name it as their
    // parent.
    auto item = RegisterClass<TMenuItem>("TMenuItem", "TComponent");
    item.Parenting(&PlaceItem, &ItemContainer)
        .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, "")
        .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
        .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
        .Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
        .String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint, "")
        .Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
        .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, scNone)
        .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
        .Event("OnClick", &TMenuItem::OnClick);
    RegisterClass<TMenu>("TMenu", "TComponent");
    auto main_menu = RegisterClass<TMainMenu>("TMainMenu", "TMenu");
    DesignPosition(main_menu);
    auto popup = RegisterClass<TPopupMenu>("TPopupMenu", "TMenu");
    popup.Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
        .Event("OnPopup", &TPopupMenu::OnPopup);
    DesignPosition(popup);
    return true;
}

}  // namespace detail

}  // namespace vcl
