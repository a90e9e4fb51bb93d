// TControl: the properties every control has, its parent, and how a change
// of one reaches the control's window; and the unit's registration for
// form definitions.
#include "vcl/Controls.h"

#include "vcl/FlagGuard.h"
#include "vcl/Menus.h"
#include "vcl/Saturated.h"
#include "vcl/SysUtils.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

using detail::Saturated;

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    // Edits made directly on the object returned by Font() reach the control through this event.
    font_->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl() {
    // The parent lists its children by plain pointer, so the control must leave that list before
    // it is gone.
    if (parent_) parent_->RemoveControl(this);
}

// Walks from the proposed parent up to the top. If B holds A, moving B into A visits A, then B,
// and throws. A null parent passes.
void TControl::CheckParent(const TWinControl* parent) const {
    for (const TControl* p = parent; p; p = p->parent_)
        if (p == this) throw Exception("A control cannot be its own parent");
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Checked before the old parent is left, so a refused move changes nothing.
    CheckParent(parent);
    if (parent_) parent_->RemoveControl(this);
    if (parent) {
        parent->InsertControl(this);
        // Font and colour are inherited only once parent_ is set, hence after InsertControl. With
        // a null parent the control keeps what it last had.
        ParentFontChanged();
        ParentColorChanged();
        RequestParentRealign();
        parent->Invalidate();
    }
}

void TControl::CheckSize(int width, int height) const {
    if (width <= kMaxSize && height <= kMaxSize) return;
    const std::string name = Name().empty() ? std::string("a control") : Name();
    throw EInvalidOperation("Size " + std::to_string(width) + " x " + std::to_string(height) + " of " + name +
                            " is beyond the largest, " + std::to_string(kMaxSize) + " x " + std::to_string(kMaxSize));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    CheckSize(width, height);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    RequestParentRealign();
}

TRect TControl::BoundsRect() const {
    // The sums are made in 64 bits: left 2147483000 plus width 1000 would overflow an int, and
    // stops at 2147483647 instead.
    return {left_, top_, Saturated(static_cast<long long>(left_) + width_), Saturated(static_cast<long long>(top_) + height_)};
}

void TControl::SetAlign(TAlign value) {
    if (value == align_) return;
    align_ = value;
    // RequestParentRealign would not do here: it skips alNone, yet a control that gives up its
    // alignment frees room its siblings must fill.
    if (parent_ && !parent_->aligning_) parent_->AlignControls();
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) {
        // Runs while visible_ still has the old value, so an exception from it leaves the control
        // as it was.
        VisibleChanging(value);
        // A handler may have shown or hidden the control itself.
        if (value == visible_) return;
    }
    visible_ = value;
    Changed();
    if (parent_) {
        if (align_ != alNone && !parent_->aligning_) parent_->AlignControls();
        parent_->Invalidate();
    }
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Changed();
    Invalidate();
}

void TControl::SetColor(TColor value) {
    // Cleared before the comparison: setting the very colour the control inherited still detaches
    // it from its parent.
    parent_color_ = false;
    if (value == color_) return;
    color_ = value;
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_) child->ParentColorChanged();
}

void TControl::SetParentColor(bool value) {
    parent_color_ = value;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    // An equal colour ends the walk down this branch.
    if (!parent_color_ || !parent_ || parent_->color_ == color_) return;
    // Assigned directly, because SetColor would switch parent_color_ off.
    color_ = parent_->color_;
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_) child->ParentColorChanged();
}

void TControl::SetParentFont(bool value) {
    parent_font_ = value;
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parent_font_ || !parent_) return;
    // Assign raises the font's OnChange, which leads to FontChanged. The flag tells that method
    // the font came from the parent, so parent_font_ stays on.
    detail::FlagGuard guard(applying_parent_font_);
    font_->Assign(parent_->font_.get());
}

void TControl::FontChanged(TObject*) {
    // A change that did not come from the parent is the control's own font, and ends inheritance.
    if (!applying_parent_font_) parent_font_ = false;
    Changed();
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_) child->ParentFontChanged();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The menu is not owned here; the pointer is dropped when the menu goes, so it cannot dangle.
    if (operation == opRemove && component == popup_menu_) popup_menu_ = nullptr;
}

void TControl::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    TextChanged();
}

void TControl::SetClientWidth(int value) {
    // The difference between outer and client width is the frame, which is kept: width 200 with
    // client 180, asked for 300, becomes 320.
    SetWidth(Saturated(static_cast<long long>(width_ - ClientWidth()) + value));
}

void TControl::SetClientHeight(int value) {
    SetHeight(Saturated(static_cast<long long>(height_ - ClientHeight()) + value));
}

void TControl::Invalidate() {
    // Without a window of its own the control is painted by its parent; without a parent nothing
    // happens.
    if (parent_) parent_->Invalidate();
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::VisibleChanging(bool) {}

void TControl::Resize() {
    OnResize(this);
}

void TControl::Click() {
    OnClick(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheel_delta, TPoint mouse_pos) {
    bool handled = false;
    OnMouseWheel(this, shift, wheel_delta, mouse_pos, handled);
    // A handled turn is not added to the accumulator.
    if (handled) return true;
    // Small turns (a touchpad's) add up to whole notches.
    wheel_accumulator_ += wheel_delta;
    // With WHEEL_DELTA at 120, three turns of 50 reach 150: one notch up is raised and 30 stays
    // for the next turn. Turning back reduces the remainder. A turn that completes no notch
    // returns false.
    while (wheel_accumulator_ >= WHEEL_DELTA || wheel_accumulator_ <= -WHEEL_DELTA) {
        const bool down = wheel_accumulator_ < 0;
        // The notch is taken off before its handler runs, so an exception there does not repeat
        // it.
        wheel_accumulator_ += down ? WHEEL_DELTA : -WHEEL_DELTA;
        handled = down ? DoMouseWheelDown(shift, mouse_pos) : DoMouseWheelUp(shift, mouse_pos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mouse_pos) {
    bool handled = false;
    OnMouseWheelDown(this, shift, mouse_pos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mouse_pos) {
    bool handled = false;
    OnMouseWheelUp(this, shift, mouse_pos, handled);
    return handled;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseUp(this, button, shift, x, y);
}

void TControl::Changed() {}

void TControl::TextChanged() {
    Invalidate();
}

void TControl::RequestParentRealign() {
    // AlignControls moves children through SetBounds, which comes back here; aligning_ keeps that
    // from starting a nested layout.
    if (parent_ && align_ != alNone && !parent_->aligning_) parent_->AlignControls();
}

namespace {

constexpr streaming::IdentTable<5> kCursors{{
    {"crDefault", crDefault},
    {"crArrow", crArrow},
    {"crCross", crCross},
    {"crIBeam", crIBeam},
    {"crHandPoint", crHandPoint},
}};
// TCursor is a plain int, so Cursor is registered as an Integer with this name table and not as an
// Enum.
constexpr streaming::IdentMap kCursorNames = streaming::MakeIdentMap<kCursors>();

// A control read inside a windowed control becomes its child.
bool PlaceControl(TControl* control, TComponent* container) {
    // A container that is not windowed is declined with false, and the control's parent stays
    // unchanged.
    auto* parent = dynamic_cast<TWinControl*>(container);
    if (!parent) return false;
    control->SetParent(parent);
    return true;
}

TComponent* ControlParent(TControl* control) { return control->Parent(); }

}  // namespace

namespace detail {

bool RegisterControls() {
    using namespace streaming;
    // Color and Font are stored only when not inherited. Reading a stored Color calls SetColor,
    // which turns ParentColor off, so storing an inherited one would break the link.
    RegisterClass<TControl>("TControl", "TComponent")
        .Parenting(&PlaceControl, &ControlParent)
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Enum("Align", &TControl::Align, &TControl::SetAlign, AlignIdents, alNone)
        .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
        .StoredWhen([](TControl* c) { return !c->ParentColor(); })
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault, &kCursorNames)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Object("Font", &TControl::Font)
        .StoredWhen([](TControl* c) { return !c->ParentFont(); })
        .String("Hint", &TControl::Hint, &TControl::SetHint, "")
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
    RegisterClass<TWinControl>("TWinControl", "TControl")
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
    // The result initialises controls_registered in the header, which is what makes the
    // registration run at start-up.
    return true;
}

}  // namespace detail

}  // namespace vcl
