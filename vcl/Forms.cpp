#include "vcl/Forms.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "vcl/SysUtils.h"
#include "vcl/Menus.h"
#include "vcl/WidgetSet.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

namespace {

int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : control_(control), kind_(kind) {}

bool TControlScrollBar::IsScrollBarVisible() const {
    const auto layout = control_->ComputeLayout();
    return kind_ == sbHorizontal ? layout.horz : layout.vert;
}

void TControlScrollBar::SetPosition(int value) {
    if (value == position_) return;
    // A definition may store Position before Range; it is kept as read
    // and brought into bounds once the control is loaded.
    if (control_->ComponentState().Contains(csLoading)) {
        position_ = value;
        return;
    }
    const int clamped = std::clamp(value, 0, control_->ComputeLayout().MaxPosition(*this));
    const int delta = position_ - clamped;
    position_ = clamped;
    control_->PushScrollBars();
    if (delta != 0) kind_ == sbHorizontal ? control_->ScrollBy(delta, 0) : control_->ScrollBy(0, delta);
}

void TControlScrollBar::SetRange(int value) {
    control_->auto_scroll_ = false;
    const int range = std::max(0, value);
    if (range == range_) return;
    range_ = range;
    control_->UpdateScrollBars(false);
}

void TControlScrollBar::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    control_->UpdateScrollBars(false);
}

void TControlScrollBar::Assign(TPersistent* source) {
    auto* bar = dynamic_cast<TControlScrollBar*>(source);
    if (!bar) return TPersistent::Assign(source);
    if (bar == this) return;
    increment_ = bar->increment_;
    visible_ = bar->visible_;
    range_ = bar->range_;
    control_->UpdateScrollBars(false);
    SetPosition(bar->position_);
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      horz_(new TControlScrollBar(this, sbHorizontal)),
      vert_(new TControlScrollBar(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

TScrollingWinControl::Layout TScrollingWinControl::ComputeLayout() const {
    const TPoint frame = FrameSize();
    const int width = Saturated(std::max(0LL, static_cast<long long>(Width()) - frame.X));
    const int height = Saturated(std::max(0LL, static_cast<long long>(Height()) - frame.Y));
    constexpr int t = TControlScrollBar::kThickness;
    // A bar that shows narrows the other extent, which may bring up the
    // other bar; bars only ever come, so three rounds settle it.
    Layout l;
    for (int round = 0; round < 3; ++round) {
        l.horz = horz_->visible_ && horz_->range_ > width - (l.vert ? t : 0);
        l.vert = vert_->visible_ && vert_->range_ > height - (l.horz ? t : 0);
    }
    l.client_width = std::max(0, width - (l.vert ? t : 0));
    l.client_height = std::max(0, height - (l.horz ? t : 0));
    return l;
}

int TScrollingWinControl::Layout::MaxPosition(const TControlScrollBar& bar) const {
    // Without its bar the view cannot be scrolled that way.
    if (bar.kind_ == sbHorizontal) return horz ? bar.range_ - client_width : 0;
    return vert ? bar.range_ - client_height : 0;
}

int TScrollingWinControl::ClientWidth() const {
    return ComputeLayout().client_width;
}

int TScrollingWinControl::ClientHeight() const {
    return ComputeLayout().client_height;
}

void TScrollingWinControl::UpdateScrollBars(bool size_changed) {
    const bool loading = ComponentState().Contains(csLoading);
    const auto layout = ComputeLayout();
    int dx = 0, dy = 0;
    if (!loading) {
        const int x = std::clamp(horz_->position_, 0, layout.MaxPosition(*horz_));
        const int y = std::clamp(vert_->position_, 0, layout.MaxPosition(*vert_));
        dx = horz_->position_ - x;
        dy = vert_->position_ - y;
        horz_->position_ = x;
        vert_->position_ = y;
    }
    PushScrollBars();
    if (dx != 0 || dy != 0) ScrollBy(dx, dy);
    if (size_changed || !ClientSizeFollowed()) ClientSizeChanged();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == alNone)
            c->SetBounds(Saturated(static_cast<long long>(c->Left()) + dx),
                         Saturated(static_cast<long long>(c->Top()) + dy), c->Width(), c->Height());
    }
    Invalidate();
}

void TScrollingWinControl::PushScrollBars() {
    if (!HandleAllocated()) return;
    const auto layout = ComputeLayout();
    const TScrollBarState horz{layout.horz, horz_->range_, layout.client_width, horz_->position_, horz_->increment_};
    const TScrollBarState vert{layout.vert, vert_->range_, layout.client_height, vert_->position_, vert_->increment_};
    Handle()->SetScrollBars(horz, vert);
}

void TScrollingWinControl::Loaded() {
    TWinControl::Loaded();
    UpdateScrollBars(false);
}

bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int wheel_delta, TPoint mouse_pos) {
    if (TWinControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
    TControlScrollBar* bar = shift.Contains(ssShift) ? horz_.get() : vert_.get();
    if (!bar->IsScrollBarVisible()) return false;
    const long long step = static_cast<long long>(wheel_delta) * 3 * bar->Increment() / WHEEL_DELTA;
    bar->SetPosition(Saturated(bar->Position() - step));
    return true;
}

void TScrollingWinControl::HandleCreated() {
    TWinControl::HandleCreated();
    PushScrollBars();
}

void TScrollingWinControl::SizeChanged() {
    UpdateScrollBars(true);
}

void TScrollingWinControl::UserScrolled(bool horizontal, int position) {
    (horizontal ? horz_ : vert_)->SetPosition(position);
    // The native bar may stand elsewhere than the position allows.
    PushScrollBars();
}

TForm::TForm(TComponent* owner) : TScrollingWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
    SetVisible(false);
    SetBounds(0, 0, 320 + kFrameWidth, 240 + kFrameHeight);
    canvas_->SetControl(this);
}

TForm::~TForm() {
    *alive_ = false;
    if (Application && Application->active_form_ == this) Application->active_form_ = nullptr;
}

TPoint TForm::FrameSize() const {
    return {kFrameWidth, kFrameHeight + (menu_ ? kMenuBarHeight : 0)};
}

void TForm::SetMenu(TMainMenu* value) {
    if (value == menu_) return;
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
    if (operation == opRemove && component == menu_) SetMenu(nullptr);
}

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

void TForm::Release() {
    WidgetSet()->Post([this, alive = alive_] {
        if (!*alive) return;
        BeforeDestruction();
        delete this;
    });
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    SetTextRenderer(WidgetSet()->TextRenderer());
    SetImageCodec(WidgetSet()->ImageCodec());
}

std::string TApplication::ExeName() const {
    std::string name(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", name.data(), name.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= name.size()) return {};
    name.resize(static_cast<std::size_t>(n));
    return name;
}

void TApplication::Run() {
    if (main_form_ && !terminated_) TWidgetEvents::Dispatch([this] { main_form_->Show(); });
    if (main_form_ && !terminated_) WidgetSet()->RunLoop();
    terminated_ = true;
    main_form_ = nullptr;
    while (ComponentCount() > 0) {
        TComponent* last = Components(ComponentCount() - 1);
        if (auto* form = dynamic_cast<TForm*>(last)) form->BeforeDestruction();
        // OnDestroy may have released other components, this one included.
        if (ComponentCount() > 0 && Components(ComponentCount() - 1) == last) delete last;
    }
}

void TApplication::SetActiveForm(TForm* form) {
    if (form == active_form_) return;
    TForm* before = active_form_;
    active_form_ = form;
    if (before) before->Deactivate();
    if (form && active_form_ == form) form->Activate();
}

void TApplication::Terminate() {
    terminated_ = true;
    WidgetSet()->QuitLoop();
}

void TApplication::ProcessMessages() {
    WidgetSet()->ProcessMessages();
}

void TApplication::HandleException(TObject*) {
    HandleException(std::current_exception());
}

void TApplication::HandleException(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& error) {
    // The layer's own exceptions carry their whole message, a NUL inside
    // it included; what() would stop at the first one.
    const auto* own = dynamic_cast<const Exception*>(&error);
    std::string text = own ? own->Message() : std::string(error.what());
    if (!text.empty() && text.back() != '.') text += '.';
    const std::string title = title_.empty() ? WidgetSet()->ApplicationName() : title_;
    if (ErrorBoxHook)
        ErrorBoxHook(title, text);
    else
        WidgetSet()->ShowErrorBox(title, text);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == main_form_) main_form_ = nullptr;
    if (operation == opRemove && component == active_form_) active_form_ = nullptr;
}

TApplication* Application = new TApplication(nullptr);

void TWidgetEvents::HandleCurrentException() noexcept {
    try {
        if (Application) Application->HandleException(std::current_exception());
    } catch (...) {
        // An error box that fails has nowhere left to report to.
    }
}

void TWidgetEvents::Activated(TWinControl* control) {
    Dispatch([control] {
        auto* form = dynamic_cast<TForm*>(control);
        if (form && form->Visible() && Application) Application->SetActiveForm(form);
    });
}

bool TWidgetEvents::CloseRequested(TWinControl* control) {
    bool closed = true;
    Dispatch([&] {
        if (auto* form = dynamic_cast<TForm*>(control)) {
            form->Close();
            closed = !form->Visible();
        }
    });
    return closed;
}

namespace detail {

bool RegisterForms() {
    using namespace streaming;
    static constexpr std::string_view kPositionIdents[] = {"poDesigned", "poDefault", "poScreenCenter"};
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
