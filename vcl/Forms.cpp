// TForm: a top-level window with its frame, menu bar, closing and events;
// and the unit's registration for form definitions.
#include "vcl/Forms.h"

#include <algorithm>

#include "vcl/Menus.h"
#include "vcl/Saturated.h"
#include "vcl/WidgetSet.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

using detail::Saturated;

// Runs a top-level window from construction to release. Showing and hiding pass through
// VisibleChanging, and Close asks CloseQuery, lets DoClose alter the action, then hides, minimizes
// or posts a Release. The flags created_ and destroying_ keep OnCreate and OnDestroy to one call
// each, whichever path arrives first. The application object holds a pointer to the active form,
// so a form that hides or dies clears it there. RegisterForms binds the properties and events to
// the names used in form definitions.
TForm::TForm(TComponent* owner) : TScrollingWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
    SetVisible(false);
    SetBounds(0, 0, 320 + kFrameWidth, 240 + kFrameHeight);
    canvas_->SetControl(this);
}

// The flag is shared with any Release still queued; finding it false, that call returns without
// touching the deleted form.
TForm::~TForm() {
    *alive_ = false;
    // Cleared directly, not through SetActiveForm, so that no OnDeactivate is raised from a form
    // already being destroyed.
    if (Application && Application->active_form_ == this) Application->active_form_ = nullptr;
}

TPoint TForm::FrameSize() const {
    return {kFrameWidth, kFrameHeight + (menu_ ? MenuBarHeight() : 0)};
}

void TForm::SetMenu(TMainMenu* value) {
    if (value == menu_) return;
    // True only when a menu is gained or lost. Swapping one menu for another keeps the bar, so no
    // size change is reported.
    const bool bar_changes = (value == nullptr) != (menu_ == nullptr);
    menu_ = value;
    if (HandleAllocated()) SetNativeMenuBar(this, menu_);
    // The client area grows or shrinks by the bar, the outer size stays.
    if (bar_changes) SizeChanged();
}

bool TForm::IsShortCut(WORD key, TShiftState shift) {
    return menu_ && menu_->IsShortCut(key, shift);
}

void TForm::HandleCreated() {
    TScrollingWinControl::HandleCreated();
    if (menu_) SetNativeMenuBar(this, menu_);
}

void TForm::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    // Without this, menu_ would point at a deleted menu and the next IsShortCut would follow it.
    if (operation == opRemove && component == menu_) SetMenu(nullptr);
}

// The flag goes up before the handler runs, so an OnCreate handler that shows the form does not
// raise OnCreate again through VisibleChanging.
void TForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    TWidgetEvents::Dispatch([this] { OnCreate(this); });
}

void TForm::BeforeDestruction() {
    if (destroying_) return;
    destroying_ = true;
    TWidgetEvents::Dispatch([this] { OnDestroy(this); });
}

void TForm::VisibleChanging(bool showing) {
    if (showing) {
        AfterConstruction();
        // The window exists, and has had its OnResize, before OnShow.
        HandleNeeded();
        OnShow(this);
        return;
    }
    // Comes before OnHide, so that an active form gets its OnDeactivate first.
    if (Application && Application->active_form_ == this) Application->SetActiveForm(nullptr);
    OnHide(this);
}

void TForm::Activate() {
    OnActivate(this);
}

void TForm::Deactivate() {
    OnDeactivate(this);
}

void TForm::WMPaint(TWMPaint& message) {
    TScrollingWinControl::WMPaint(message);
    Paint();
}

void TForm::Paint() {
    OnPaint(this);
}

bool TForm::CloseQuery() {
    bool can_close = true;
    OnCloseQuery(this, can_close);
    return can_close;
}

void TForm::DoClose(TCloseAction& action) {
    OnClose(this, action);
}

// The outer size less the fixed frame: the constructor's 327 by 283 gives 320 by 240. Unlike
// FrameSize it leaves the menu bar in. The sums are made in long long, so a form placed near the
// end of the int range does not overflow.
TRect TForm::NativeBounds() const {
    const long long width = std::max(0LL, static_cast<long long>(Width()) - kFrameWidth);
    const long long height = std::max(0LL, static_cast<long long>(Height()) - kFrameHeight);
    return {Left(), Top(), Saturated(Left() + width), Saturated(Top() + height)};
}

void TForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    auto* application = dynamic_cast<TApplication*>(Owner());
    if (!application) application = Application;
    // For the main form each action but caNone ends here, caMinimize and caFree included.
    // Terminate only ends the loop; Run deletes the forms the application owns afterwards.
    if (application && application->MainForm() == this) {
        SetVisible(false);
        application->Terminate();
        return;
    }
    switch (action) {
    case caMinimize:
        if (TWidgetHandle* handle = Handle()) handle->Minimize();
        break;
    case caFree:
        SetVisible(false);
        Release();
        break;
    default:
        SetVisible(false);
        break;
    }
}

void TForm::Show() {
    // Centred only when coming up from hidden, so Show on a visible form leaves it where the user
    // moved it. A form 327 wide on a screen of 1920 gets Left (1920 - 327) / 2 = 796.
    if (position_ == poScreenCenter && !Visible()) {
        const TPoint screen = WidgetSet()->ScreenSize();
        SetBounds((screen.X - Width()) / 2, (screen.Y - Height()) / 2, Width(), Height());
    }
    SetVisible(true);
    // A handler of OnShow may have hidden it again.
    if (!Visible()) return;
    if (TWidgetHandle* handle = Handle()) {
        handle->SetVisible(true);
        handle->BringToFront();
    }
    if (Application) Application->SetActiveForm(this);
}

// The posted call holds its own copy of alive_, which outlives the form. It can therefore tell
// that the form was deleted in the meantime, or by an earlier Release. BeforeDestruction has to
// run before delete, while the form is still whole for its OnDestroy handler.
void TForm::Release() {
    WidgetSet()->Post([this, alive = alive_] {
        if (!*alive) return;
        BeforeDestruction();
        delete this;
    });
}

namespace detail {

bool RegisterForms() {
    using namespace streaming;
    // In the order of TPosition, so that index 0 is poDesigned; a new enumerator needs its name at
    // the same place.
    static constexpr std::string_view kPositionIdents[] = {"poDesigned", "poDefault", "poScreenCenter"};
    // Where an entry ends in a value, it repeats the field's initial one, such as 8 for increment_
    // and true for visible_. Keep the two equal when either changes.
    RegisterClass<TControlScrollBar>("TControlScrollBar", "TPersistent")
        .Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8)
        .Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
        .Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
        .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
    RegisterClass<TScrollingWinControl>("TScrollingWinControl", "TWinControl")
        .Object("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
        .Object("VertScrollBar", &TScrollingWinControl::VertScrollBar);
    // Setting a Range switches AutoScroll off, so only forms, which store
    // no Range, publish it. A form has no parent to take its colour and
    // font from: both are always stored. It shows only once the program
    // shows it.
    auto form = RegisterClass<TForm>("TForm", "TScrollingWinControl");
    form.Boolean("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll, true)
        .String("Caption", &TForm::Caption, &TForm::SetCaption, "")
        .Color("Color", &TForm::Color, &TForm::SetColor)
        .Object("Font", &TForm::Font)
        .Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, false)
        .Component("Menu", &TForm::Menu, &TForm::SetMenu)
        .Boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
        .Enum("Position", &TForm::Position, &TForm::SetPosition, kPositionIdents, poDesigned)
        .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
        .Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
        .Boolean("Visible", &TForm::Visible, &TForm::SetVisible, false)
        .Event("OnActivate", &TForm::OnActivate)
        .Event("OnClick", &TForm::OnClick)
        .Event("OnClose", &TForm::OnClose)
        .Event("OnCloseQuery", &TForm::OnCloseQuery)
        .Event("OnCreate", &TForm::OnCreate)
        .Event("OnDeactivate", &TForm::OnDeactivate)
        .Event("OnDestroy", &TForm::OnDestroy)
        .Event("OnHide", &TForm::OnHide);
    KeyEvents(form)
        .Event("OnMouseDown", &TForm::OnMouseDown)
        .Event("OnMouseMove", &TForm::OnMouseMove)
        .Event("OnMouseUp", &TForm::OnMouseUp);
    WheelEvents(form)
        .Event("OnPaint", &TForm::OnPaint)
        .Event("OnResize", &TForm::OnResize)
        .Event("OnShow", &TForm::OnShow);
    return true;
}

}  // namespace detail

}  // namespace vcl
