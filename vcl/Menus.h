#pragma once
// The platform's Menus unit: a form's main menu, pop-up menus and their
// items, native menus of the window system (vcl/qt/QtMenus.cpp), and the
// shortcut helpers. The published properties are registered in Menus.cpp.
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Windows.h"

namespace vcl {

// A key with Shift, Ctrl and Alt in its top bits, as a menu item stores it.
using TShortCut = WORD;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortcut, WORD& key, TShiftState& shift);
// "Ctrl+Q", "Shift+Ctrl+F5", "Del"; "" for scNone or a key without a name.
std::string ShortCutToText(TShortCut shortcut);
// The shortcut whose text this is, without regard to case; scNone when none.
TShortCut TextToShortCut(const std::string& text);

class TMenu;

// One item of a menu: a command, a line ("-") or, with items of its own,
// a submenu. Caption marks its access key with & ("E&xit"). Click raises
// OnClick when the item is enabled; the window system calls it when the
// user chooses the item, the form when its ShortCut is pressed. Items
// belong to their owner (the form); an item released leaves its parent,
// and takes its own items with it.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Checked() const { return checked_; }
    // A checked RadioItem unchecks the others of its GroupIndex in its menu.
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool RadioItem() const { return radio_item_; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return group_index_; }
    void SetGroupIndex(int value);
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    bool IsLine() const { return caption_ == "-"; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* operator[](int index) const { return Items(index); }
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    void SetMenuIndex(int value);
    // Takes `item` from where it was; raises EMenuError for an item
    // already here or an ancestor of this one.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out without releasing it.
    void Delete(int index);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    // Releases every item.
    void Clear();
    // The menu the item is in, through its parents; nullptr when in none.
    TMenu* GetParentMenu() const;

    virtual void Click();

    TNotifyEvent OnClick;

private:
    friend class TMenu;
    // Something shown changed; `rebuild` when items came or went.
    void MenuChanged(bool rebuild);
    void TurnSiblingsOff();

    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool radio_item_ = false;
    int group_index_ = 0;
    TShortCut shortcut_ = scNone;
    std::string hint_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on a menu's root item
    std::vector<TMenuItem*> items_;
};

class EMenuError : public Exception {
public:
    using Exception::Exception;
};

// Told of what changes in a menu: the window system's menu that shows it.
class TMenuObserver {
public:
    virtual ~TMenuObserver() = default;
    virtual void ItemChanged(TMenuItem* item, bool rebuild) = 0;
    virtual void MenuGone() = 0;
};

// A tree of items under Items, its root.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return items_; }
    // Clicks the enabled, visible item with this shortcut, if any, from
    // the top down; true when there was one.
    bool IsShortCut(WORD key, TShiftState shift);
    TMenuItem* FindShortCut(TShortCut shortcut) const;

    void AddObserver(TMenuObserver* observer);
    void RemoveObserver(TMenuObserver* observer);

private:
    friend class TMenuItem;
    void Changed(TMenuItem* item, bool rebuild);

    TMenuItem* items_;
    std::vector<TMenuObserver*> observers_;
};

// The menu bar of the form whose Menu it is.
class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

// A menu that opens at a point, by Popup or, with AutoPopup, when the
// right button is released over a control whose PopupMenu it is.
class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    bool AutoPopup() const { return auto_popup_; }
    void SetAutoPopup(bool value) { auto_popup_ = value; }
    // The control it last opened for.
    TComponent* PopupComponent() const { return popup_component_; }
    void SetPopupComponent(TComponent* value) { popup_component_ = value; }
    // Raises OnPopup and shows the menu with its top-left corner at the
    // screen point (x, y); the item chosen is clicked after it closes.
    virtual void Popup(int x, int y);
    // The same at client point (x, y) of `control`.
    void PopupAt(TWinControl* control, int x, int y);

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool auto_popup_ = true;
    TComponent* popup_component_ = nullptr;
};

// The widget set's menus. A menu bar shows in `form`'s window above its
// client area, MenuBarHeight() high; nullptr takes it away.
void SetNativeMenuBar(TWinControl* form, TMainMenu* menu);
// The platform's menu bar height, the least a bar takes.
inline constexpr int kMenuBarHeight = 20;
// The height of a form's menu bar: as high as the window system's style
// draws one, kMenuBarHeight at least (and without a window system).
int MenuBarHeight();
// Shows `menu` at a screen point, or at a client point of `control`, and
// returns once it closed.
void PopupNativeMenu(TPopupMenu* menu, int x, int y);
void PopupNativeMenu(TPopupMenu* menu, TWinControl* control, int x, int y);

namespace detail {
bool RegisterMenus();
inline const bool menus_registered = RegisterMenus();
}  // namespace detail

}  // namespace vcl
