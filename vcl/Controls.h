#pragma once
// The platform's Controls unit: controls, windowed controls, mouse events
// and the canvas that draws straight on a control's window.
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"

namespace vcl {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// How a modal window or a message box was ended.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// An operation the control cannot do in its present state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

using TMouseEvent = TMethodEvent<TObject* /*Sender*/, TMouseButton, TShiftState, int /*X*/, int /*Y*/>;
using TMouseMoveEvent = TMethodEvent<TObject* /*Sender*/, TShiftState, int /*X*/, int /*Y*/>;
// MousePos in screen coordinates; a handler sets Handled to keep the wheel
// from the default handling and from the parents.
using TMouseWheelEvent =
    TMethodEvent<TObject* /*Sender*/, TShiftState, int /*WheelDelta*/, TPoint /*MousePos*/, bool& /*Handled*/>;
using TMouseWheelUpDownEvent = TMethodEvent<TObject* /*Sender*/, TShiftState, TPoint /*MousePos*/, bool& /*Handled*/>;
// Key is a virtual key code (VK_*); a handler that sets it to 0 swallows
// the key.
using TKeyEvent = TMethodEvent<TObject* /*Sender*/, WORD& /*Key*/, TShiftState>;
// Key is the character typed; 0 swallows it, another character replaces it.
using TKeyPressEvent = TMethodEvent<TObject* /*Sender*/, Char& /*Key*/>;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHandPoint = -21;

// The window messages a control handles.
struct TWMPaint {
    unsigned Msg = WM_PAINT;
};
struct TWMSize {
    unsigned Msg = WM_SIZE;
    int SizeType = SIZE_RESTORED;
    int Width = 0;   // new client width
    int Height = 0;  // new client height
};

class TWinControl;
class TPopupMenu;
class TWidgetHandle;
class TWidgetEvents;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    int Top() const { return top_; }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    int Width() const { return width_; }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    int Height() const { return height_; }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    // A Width or Height beyond kMaxSize raises EInvalidOperation, the
    // control staying as it was; one below 0 counts as 0 where the
    // control is laid out.
    virtual void SetBounds(int left, int top, int width, int height);
    // The largest Width and Height of a control or form, so that a
    // window's surface (its client area, 4 bytes a pixel) takes at most
    // 256 MB: room for a window across an 8K screen.
    static constexpr int kMaxSize = 8192;
    // Edges beyond the 32-bit range stop at its limits.
    TRect BoundsRect() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* value) { font_->Assign(value); }
    bool ParentFont() const { return parent_font_; }
    void SetParentFont(bool value);
    bool ParentColor() const { return parent_color_; }
    void SetParentColor(bool value);
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& value) { SetText(value); }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    bool ShowHint() const { return show_hint_; }
    void SetShowHint(bool value) { show_hint_ = value; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value) { cursor_ = value; }
    // Opens when the right button is released over the control, or over a
    // control inside it that has none (vcl/Menus.h). A menu of the same
    // owner; it is let go when released.
    TPopupMenu* PopupMenu() const { return popup_menu_; }
    void SetPopupMenu(TPopupMenu* value) { popup_menu_ = value; }

    // The client area: the whole control unless a subclass has a frame or
    // scroll bars.
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    // Asks for a paint; paints come in batches from the event loop.
    virtual void Invalidate();
    // Runs the paints asked for, of the control and the windowed controls
    // inside it, now: a shown control shows its painted pixels whatever the
    // window system does next.
    virtual void Update();
    // Invalidate, then Update.
    void Repaint();
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    virtual void Click();

    // Mouse notifications, called by the window layer with client
    // coordinates; each raises its event.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The wheel turned over the control: OnMouseWheel, then, unless handled,
    // OnMouseWheelDown or OnMouseWheelUp for each whole notch. True when a
    // handler took it; the window layer then passes it on to the parent.
    virtual bool DoMouseWheel(TShiftState shift, int wheel_delta, TPoint mouse_pos);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    // After every change of the client size of a control with a window.
    TNotifyEvent OnResize;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Throws when `parent` is this control or lies inside it.
    void CheckParent(const TWinControl* parent) const;
    virtual bool DoMouseWheelDown(TShiftState shift, TPoint mouse_pos);
    virtual bool DoMouseWheelUp(TShiftState shift, TPoint mouse_pos);
    // Raises OnResize.
    virtual void Resize();
    // Visible is about to become `showing`; runs before the native widget
    // follows, never while a definition is read.
    virtual void VisibleChanging(bool showing);
    // A property changed that the native widget mirrors.
    virtual void Changed();
    virtual void TextChanged();
    void ParentFontChanged();

private:
    void FontChanged(TObject* sender);
    void ParentColorChanged();
    void RequestParentRealign();
    // Raises EInvalidOperation for a size beyond kMaxSize.
    void CheckSize(int width, int height) const;

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clBtnFace;
    std::unique_ptr<TFont> font_;
    bool parent_font_ = true;
    bool parent_color_ = false;
    std::string text_;
    std::string hint_;
    bool show_hint_ = false;
    TCursor cursor_ = crDefault;
    TPopupMenu* popup_menu_ = nullptr;
    bool applying_parent_font_ = false;
    int wheel_accumulator_ = 0;

    friend class TWinControl;
    friend class TWidgetEvents;
};

// A control with a window of its own: it has children, takes the focus in
// TabOrder and handles the window messages WM_PAINT and WM_SIZE.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return tab_stop_; }
    void SetTabStop(bool value);

    bool HandleAllocated() const { return handle_ != nullptr; }
    // Creates the native window (and its parents') if it does not exist yet.
    // A control that is no top-level window gets one only inside a parent.
    void HandleNeeded();
    // nullptr while the control has no window and cannot have one.
    TWidgetHandle* Handle();

    bool Focused() const;
    void SetFocus();
    // Visible and enabled, and so are its parents.
    bool CanFocus() const;

    // Key notifications for the focused control, called by the window
    // layer; each raises its event. The form sees them first when its
    // KeyPreview is set.
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(Char& key);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Runs after Invalidate, a size change, scrolling or uncovering, once
    // per batch. The base handling fills the client area with Color.
    virtual void WMPaint(TWMPaint& message);
    // Runs when the handle is created and whenever the size changes. The
    // base handling lays out the aligned children.
    virtual void WMSize(TWMSize& message);

    // What the client area shows, pixel for pixel. Drawing on it (through
    // a TControlCanvas) shows on screen at the latest one frame later,
    // without a paint.
    // While the control has a window, every change of the client size
    // refits the surface at once; a control without one shows nothing, so
    // its surface stays as it was (empty before the first window) and
    // costs nothing however large the control is.
    const raster::Surface* WindowSurface() const { return &surface_; }

    void Invalidate() override;
    void Update() override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void Loaded() override;

protected:
    // Lays out the children with Align other than alNone.
    virtual void AlignControls();
    virtual void CreateHandle();
    virtual void DestroyHandle();
    // The native window exists and mirrors the common properties; a
    // subclass pushes its own state here.
    virtual void HandleCreated();
    // Width or Height changed.
    virtual void SizeChanged();
    // The user moved a scroll bar of the native window.
    virtual void UserScrolled(bool horizontal, int position);
    // The user changed Text in the native widget.
    virtual void TextEditedByUser();
    // Makes the native widget that mirrors the control (see WidgetSet.h):
    // by default a window showing the control's surface.
    virtual TWidgetHandle* CreateWidget(TWidgetHandle* parent);
    // Whether Enter (or, for `cancel`, Esc) pressed elsewhere in the window
    // clicks this control.
    virtual bool AnswersDialogKey(bool cancel) const;
    virtual bool IsTopLevel() const { return false; }
    // Whether the control sees the keys of the controls inside it first.
    virtual bool PreviewsKeys() const { return false; }
    // A top-level window's chance to take a key pressed anywhere in it as
    // a shortcut (of its menu) before any key event; true when it did.
    virtual bool IsShortCut(WORD key, TShiftState shift);
    // Whether the control has a place in its parent's tab order.
    virtual bool TakesTabOrder() const { return true; }
    // Where the native widget goes, in the parent's client coordinates (a
    // top-level window: screen position and client size).
    virtual TRect NativeBounds() const { return BoundsRect(); }
    // The client size changed without a change of Width or Height (scroll
    // bars came or went): the surface follows, aligned children move.
    void ClientSizeChanged();
    // Whether ClientSizeChanged has run for the present client size.
    bool ClientSizeFollowed() const;
    // Whether the control is answering a change of its client size now
    // (WMSize, OnResize, aligning its children).
    bool FollowingClientSize() const { return following_size_; }
    // The answer to a size change keeps changing the client size back
    // (scroll bars whose ranges follow the client area, at sizes where
    // showing them hides them again): the control keeps what decides its
    // client area as it stands, so that the next answer changes nothing.
    virtual void HoldClientLayout() {}
    // Asks this control and every windowed control inside it for a paint.
    void InvalidateTree();
    // Write access to the window surface, for painting (WMPaint) and the
    // control's canvas: another thread may read the surface between
    // writes (see TSurfaceWrite).
    TSurfaceWrite WriteSurface() { return TSurfaceWrite(surface_, TSurfaceWrite::Shared{}); }
    // Drawing changed `touched`, while its access is still held: the
    // window shows it, as after drawing through the control's canvas.
    void WindowSurfaceChanged(const raster::Rect& touched);
    void Changed() override;
    void TextChanged() override;

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void SendSize();
    void FitSurface();
    void UpdateTabChain();
    void CollectTabChain(std::vector<TWidgetHandle*>& chain) const;
    void CreateChildHandles();
    void DestroyChildHandles();
    TWinControl* FindDialogKeyControl(bool cancel);
    // The top-level control, when it previews keys and is not this one.
    TWinControl* KeyPreviewer();

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tab_list_;
    bool tab_stop_ = false;
    TWidgetHandle* handle_ = nullptr;
    raster::Surface surface_;
    bool aligning_ = false;
    // Aligning waits while the control is being read from a definition,
    // where each stored size or place would lay out half-read siblings;
    // Loaded lays them out once.
    bool align_pending_ = false;
    int followed_client_width_ = -1;
    int followed_client_height_ = -1;
    bool following_size_ = false;
    // A TabOrder read from a definition, applied once all siblings exist.
    int stored_tab_order_ = -1;

    friend class TControl;
    friend class TWidgetEvents;
    friend class TControlCanvas;
};

// Draws straight on a control's window (its WindowSurface).
class TControlCanvas : public TCanvas {
public:
    TControl* Control() const { return control_; }
    void SetControl(TControl* control);

protected:
    TSurfaceWrite RequireSurface() override;
    void Changed(const raster::Rect& touched) override;

private:
    TControl* control_ = nullptr;
    // The control when it has a window of its own; others have no surface.
    TWinControl* window_ = nullptr;
};

// A control without a window of its own, drawn by its parent.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

namespace detail {
// Including a unit's header registers its classes for form definitions
// (vcl/streaming/Publish.h).
bool RegisterControls();
inline const bool controls_registered = RegisterControls();
}  // namespace detail

}  // namespace vcl
