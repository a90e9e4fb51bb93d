#include "vcl/Controls.h"

#include <algorithm>
#include <climits>

#include "vcl/SysUtils.h"
#include "vcl/Menus.h"
#include "vcl/WidgetSet.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

namespace {

int SaturatedAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Sets a flag for the lifetime of a scope, also when an exception leaves it.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = before_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    font_->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
}

void TControl::CheckParent(const TWinControl* parent) const {
    for (const TControl* p = parent; p; p = p->parent_)
        if (p == this) throw Exception("A control cannot be its own parent");
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    CheckParent(parent);
    if (parent_) parent_->RemoveControl(this);
    if (parent) {
        parent->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        RequestParentRealign();
        parent->Invalidate();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    RequestParentRealign();
}

TRect TControl::BoundsRect() const {
    return {left_, top_, SaturatedAdd(left_, width_), SaturatedAdd(top_, height_)};
}

void TControl::SetAlign(TAlign value) {
    if (value == align_) return;
    align_ = value;
    if (parent_ && !parent_->aligning_) parent_->AlignControls();
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) {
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
    if (!parent_color_ || !parent_ || parent_->color_ == color_) return;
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
    FlagGuard guard(applying_parent_font_);
    font_->Assign(parent_->font_.get());
}

void TControl::FontChanged(TObject*) {
    if (!applying_parent_font_) parent_font_ = false;
    Changed();
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_) child->ParentFontChanged();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popup_menu_) popup_menu_ = nullptr;
}

void TControl::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    TextChanged();
}

void TControl::SetClientWidth(int value) {
    SetWidth(SaturatedAdd(width_ - ClientWidth(), value));
}

void TControl::SetClientHeight(int value) {
    SetHeight(SaturatedAdd(height_ - ClientHeight(), value));
}

void TControl::Invalidate() {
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
    if (handled) return true;
    // Small turns (a touchpad's) add up to whole notches.
    wheel_accumulator_ += wheel_delta;
    while (wheel_accumulator_ >= WHEEL_DELTA || wheel_accumulator_ <= -WHEEL_DELTA) {
        const bool down = wheel_accumulator_ < 0;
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
    if (parent_ && align_ != alNone && !parent_->aligning_) parent_->AlignControls();
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    SetComponentState(ComponentState() << csDestroying);
    // A derived class is gone by now: its override must not run.
    TWinControl::DestroyHandle();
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
    if (ComponentState().Contains(csDestroying)) return;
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
    if (ComponentState().Contains(csLoading)) stored_tab_order_ = value;
    if (!parent_) return;
    auto& list = parent_->tab_list_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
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
    for (TWinControl* w : stored) {
        auto it = std::find(tab_list_.begin(), tab_list_.end(), w);
        tab_list_.erase(it);
        const int index = std::clamp(w->stored_tab_order_, 0, static_cast<int>(tab_list_.size()));
        tab_list_.insert(tab_list_.begin() + index, w);
    }
    UpdateTabChain();
    if (align_pending_) {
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

TWinControl* TWinControl::KeyPreviewer() {
    TWinControl* top = this;
    while (top->parent_) top = top->parent_;
    return top != this && top->PreviewsKeys() ? top : nullptr;
}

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

void TWinControl::CreateChildHandles() {
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child); win && !win->handle_) win->CreateHandle();
}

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
    tab_stop_ = value;
    if (handle_) handle_->SetTabStop(value);
    UpdateTabChain();
}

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
        if (w->handle_ && w->tab_stop_) chain.push_back(w->handle_);
        w->CollectTabChain(chain);
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    const bool sized = width != Width() || height != Height();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_) handle_->SetBounds(NativeBounds());
    if (sized) SizeChanged();
    RequestParentRealign();
}

void TWinControl::SizeChanged() {
    ClientSizeChanged();
}

bool TWinControl::ClientSizeFollowed() const {
    return followed_client_width_ == ClientWidth() && followed_client_height_ == ClientHeight();
}

void TWinControl::ClientSizeChanged() {
    followed_client_width_ = ClientWidth();
    followed_client_height_ = ClientHeight();
    FitSurface();
    if (handle_)
        SendSize();
    else
        AlignControls();
    Invalidate();
}

void TWinControl::SendSize() {
    TWMSize message;
    message.Width = ClientWidth();
    message.Height = ClientHeight();
    WMSize(message);
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::FitSurface() {
    if (!handle_) return;
    const int w = std::max(0, ClientWidth());
    const int h = std::max(0, ClientHeight());
    if (w == surface_.width() && h == surface_.height()) return;
    const TSurfaceWrite surface = WriteSurface();
    surface->resize(w, h, ColorToRGB(Color()));
}

void TWinControl::AlignControls() {
    if (aligning_) return;
    if (ComponentState().Contains(csLoading)) {
        align_pending_ = true;
        return;
    }
    FlagGuard guard(aligning_);
    TRect rest = ClientRect();
    const auto take = [this](TAlign align, auto before) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == align && c->visible_) list.push_back(c);
        std::stable_sort(list.begin(), list.end(), before);
        return list;
    };
    for (TControl* c : take(alTop, [](TControl* a, TControl* b) { return a->top_ < b->top_; })) {
        const int h = std::clamp(c->height_, 0, std::max(0, rest.Height()));
        c->SetBounds(rest.Left, rest.Top, std::max(0, rest.Width()), h);
        rest.Top += h;
    }
    for (TControl* c : take(alBottom, [](TControl* a, TControl* b) { return a->top_ > b->top_; })) {
        const int h = std::clamp(c->height_, 0, std::max(0, rest.Height()));
        c->SetBounds(rest.Left, rest.Bottom - h, std::max(0, rest.Width()), h);
        rest.Bottom -= h;
    }
    for (TControl* c : take(alLeft, [](TControl* a, TControl* b) { return a->left_ < b->left_; })) {
        const int w = std::clamp(c->width_, 0, std::max(0, rest.Width()));
        c->SetBounds(rest.Left, rest.Top, w, std::max(0, rest.Height()));
        rest.Left += w;
    }
    for (TControl* c : take(alRight, [](TControl* a, TControl* b) { return a->left_ > b->left_; })) {
        const int w = std::clamp(c->width_, 0, std::max(0, rest.Width()));
        c->SetBounds(rest.Right - w, rest.Top, w, std::max(0, rest.Height()));
        rest.Right -= w;
    }
    for (TControl* c : take(alClient, [](TControl*, TControl*) { return false; }))
        c->SetBounds(rest.Left, rest.Top, std::max(0, rest.Width()), std::max(0, rest.Height()));
}

void TWinControl::WMPaint(TWMPaint&) {
    WriteSurface()->fill(ColorToRGB(Color()));
}

void TWinControl::WMSize(TWMSize&) {
    AlignControls();
}

void TWinControl::WindowSurfaceChanged(const raster::Rect& touched) {
    if (handle_) handle_->SurfaceChanged(touched);
}

void TWinControl::Invalidate() {
    if (handle_) handle_->Invalidate();
}

void TWinControl::Update() {
    if (!handle_) return;
    handle_->Update();
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->Update();
}

void TWinControl::InvalidateTree() {
    Invalidate();
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->InvalidateTree();
}

void TWinControl::Changed() {
    if (!handle_) return;
    handle_->SetFont(*Font());
    handle_->SetEnabled(Enabled());
    handle_->SetVisible(Visible());
    if (Visible()) InvalidateTree();
}

void TWinControl::TextChanged() {
    if (handle_) handle_->SetText(Text());
    Invalidate();
}

void TControlCanvas::SetControl(TControl* control) {
    control_ = control;
    window_ = dynamic_cast<TWinControl*>(control);
}

TSurfaceWrite TControlCanvas::RequireSurface() {
    if (!window_) return TSurfaceWrite();
    return window_->WriteSurface();
}

void TControlCanvas::Changed(const raster::Rect& touched) {
    TCanvas::Changed(touched);
    if (window_) window_->WindowSurfaceChanged(touched);
}

void TWidgetEvents::Paint(TWinControl* control) {
    Dispatch([control] {
        // One stretch for the whole paint: the presenting thread never
        // shows it half done.
        const TSurfaceWrite painting = control->WriteSurface();
        control->FitSurface();
        TWMPaint message;
        control->WMPaint(message);
    });
}

void TWidgetEvents::Uncovered(TWinControl* control) {
    Dispatch([control] { control->InvalidateTree(); });
}

const raster::Surface& TWidgetEvents::Surface(TWinControl* control) {
    return control->surface_;
}

void TWidgetEvents::Scrolled(TWinControl* control, bool horizontal, int position) {
    Dispatch([&] { control->UserScrolled(horizontal, position); });
}

void TWidgetEvents::TextEdited(TWinControl* control, const std::string& text) {
    Dispatch([&] {
        if (text == control->text_) return;
        control->text_ = text;
        control->TextEditedByUser();
    });
}

void TWidgetEvents::Resized(TWinControl* control, int client_width, int client_height) {
    Dispatch([&] {
        const TRect now = control->NativeBounds();
        if (now.Width() == client_width && now.Height() == client_height) return;
        control->SetBounds(control->left_, control->top_, control->width_ + client_width - now.Width(),
                           control->height_ + client_height - now.Height());
    });
}

void TWidgetEvents::Clicked(TWinControl* control) {
    Dispatch([control] { control->Click(); });
}

void TWidgetEvents::MouseDown(TWinControl* control, TMouseButton button, TShiftState shift, int x, int y) {
    Dispatch([&] { control->MouseDown(button, shift, x, y); });
}

void TWidgetEvents::MouseMove(TWinControl* control, TShiftState shift, int x, int y) {
    Dispatch([&] { control->MouseMove(shift, x, y); });
}

void TWidgetEvents::MouseUp(TWinControl* control, TMouseButton button, TShiftState shift, int x, int y, bool click) {
    Dispatch([&] {
        if (click) control->Click();
        control->MouseUp(button, shift, x, y);
        if (button != mbRight) return;
        // The context menu: the control's own, else the nearest parent's.
        for (TControl* c = control; c; c = c->Parent()) {
            TPopupMenu* menu = c->PopupMenu();
            if (!menu) continue;
            if (menu->AutoPopup()) {
                menu->SetPopupComponent(c);
                menu->PopupAt(control, x, y);
            }
            return;
        }
    });
}

bool TWidgetEvents::MouseWheel(TWinControl* control, TShiftState shift, int wheel_delta, TPoint mouse_pos) {
    bool handled = false;
    Dispatch([&] { handled = control->DoMouseWheel(shift, wheel_delta, mouse_pos); });
    return handled;
}

bool TWidgetEvents::KeyDown(TWinControl* control, WORD& key, TShiftState shift) {
    Dispatch([&] {
        TWinControl* window = control;
        while (window->Parent()) window = window->Parent();
        if (window->IsShortCut(key, shift)) {
            key = 0;
            return;
        }
        if (TWinControl* form = control->KeyPreviewer()) {
            form->KeyDown(key, shift);
            if (key == 0) return;
        }
        control->KeyDown(key, shift);
    });
    return key == 0;
}

bool TWidgetEvents::KeyUp(TWinControl* control, WORD& key, TShiftState shift) {
    Dispatch([&] {
        if (TWinControl* form = control->KeyPreviewer()) {
            form->KeyUp(key, shift);
            if (key == 0) return;
        }
        control->KeyUp(key, shift);
    });
    return key == 0;
}

void TWidgetEvents::KeyPress(TWinControl* control, Char& key) {
    Dispatch([&] {
        if (TWinControl* form = control->KeyPreviewer()) {
            form->KeyPress(key);
            if (key == 0) return;
        }
        control->KeyPress(key);
    });
}

void TWidgetEvents::DialogKey(TWinControl* window, bool cancel) {
    Dispatch([&] {
        if (TWinControl* target = window->FindDialogKeyControl(cancel)) target->Click();
    });
}

void TWidgetEvents::Moved(TWinControl* control, int left, int top) {
    control->left_ = left;
    control->top_ = top;
}

namespace {

constexpr streaming::IdentTable<5> kCursors{{
    {"crDefault", crDefault},
    {"crArrow", crArrow},
    {"crCross", crCross},
    {"crIBeam", crIBeam},
    {"crHandPoint", crHandPoint},
}};
constexpr streaming::IdentMap kCursorNames = streaming::MakeIdentMap<kCursors>();

// A control read inside a windowed control becomes its child.
bool PlaceControl(TControl* control, TComponent* container) {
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
    return true;
}

}  // namespace detail

}  // namespace vcl
