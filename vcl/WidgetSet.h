#pragma once
// The seam between the framework classes and the native widget set. The
// framework keeps all state and logic; a widget set only mirrors it into
// native widgets and turns native events into calls of the framework
// (through TWidgetEvents). Nothing here names the window system.
//
// Adding a control takes two places (docs/controls.md tells the whole
// story):
//
// 1. Its unit (vcl/StdCtrls.h and .cpp, vcl/ExtCtrls.*, ...): the class, with
//    its published properties registered in the unit's registration
//    function next to it, and, for a control with a native widget of its
//    own, an override of TWinControl::CreateWidget and the declaration of
//    the widget set's factory for it beside the class:
//
//        TWidgetHandle* CreateNativeWidget(TButton* control, TWidgetHandle* parent);
//
//    A control that needs calls of its own on the native side (SetState,
//    SetItems) declares an interface of those calls next to its class
//    (TCheckHandle); its native handle implements both that interface and
//    TWidgetHandle, and the control reaches the calls through NativeCalls.
// 2. Its native widget in vcl/qt (one file per unit: vcl/qt/QtStdCtrls.cpp),
//    a QtHandle subclass and the definition of that factory. Native events
//    reach the framework through TWidgetEvents.
//
// Nothing else changes: no central list of kinds, classes or identifiers.
// The factory is an ordinary function, so the linker brings a control's
// native side into every program that uses the control.
#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

class TDialogService;

struct TScrollBarState {
    bool visible = false;
    int range = 0;     // the scrolled extent
    int page = 0;      // the client extent it scrolls through
    int position = 0;  // 0 .. range - page
    int increment = 8; // one step of the arrow buttons
};

// The native side of one windowed control.
class TWidgetHandle {
public:
    virtual ~TWidgetHandle() = default;

    // In the parent's client coordinates; for a top-level window the
    // screen position and the client size.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetTabStop(bool tab_stop) = 0;
    virtual void SetScrollBars(const TScrollBarState& horz, const TScrollBarState& vert) = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // A top-level window comes to the front.
    virtual void BringToFront() = 0;
    // Asks for a paint (WM_PAINT) in the next batch.
    virtual void Invalidate() = 0;
    // Runs a paint asked for now, shown or not yet in view; a window
    // painted so before it first comes into view shows those pixels then.
    virtual void Update() = 0;
    // A top-level window shrinks to its icon.
    virtual void Minimize() = 0;
    // Pixels of the window surface changed; they go on screen within one
    // frame, without a paint.
    virtual void SurfaceChanged(const raster::Rect& touched) = 0;
};

class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // Keyboard focus moves through `chain` in this order.
    virtual void SetTabChain(const std::vector<TWidgetHandle*>& chain) = 0;

    virtual void RunLoop() = 0;
    virtual void QuitLoop() = 0;
    virtual void ProcessMessages() = 0;
    // Runs `call` from the event loop, after the events waiting now.
    virtual void Post(std::function<void()> call) = 0;

    virtual TPoint ScreenSize() = 0;
    // Every screen attached, in desktop coordinates, the primary first.
    virtual std::vector<TRect> MonitorRects() = 0;
    virtual std::string ApplicationName() = 0;
    // A modal error box with an OK button showing `text` as plain text.
    virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
    virtual TTextRenderer* TextRenderer() = 0;
    // The window system's message, input, file and colour dialogs.
    virtual TDialogService* Dialogs() = 0;
    virtual TImageCodec* ImageCodec() = 0;
};

// The one widget set; the first call starts the window system.
TWidgetSet* WidgetSet();

// The native side of a windowed control the framework draws itself: a
// window showing its surface, with scroll bars. `parent` is nullptr for a
// top-level window. Each unit declares the factories of its own native
// widgets next to their classes, as overloads of this one.
TWidgetHandle* CreateNativeWidget(TWinControl* control, TWidgetHandle* parent);

// How native events reach the framework. Every call that may run user
// code goes through Dispatch, so no exception escapes into the window
// system's event dispatch: it goes to Application->HandleException.
class TWidgetEvents {
public:
    template <class F>
    static void Dispatch(F&& f) noexcept {
        try {
            f();
        } catch (...) {
            HandleCurrentException();
        }
    }
    static void HandleCurrentException() noexcept;

    // Part of a top-level window came back into view: everything in it is
    // painted again.
    static void Uncovered(TWinControl* control);
    // The window needs its paint (WM_PAINT) now.
    static void Paint(TWinControl* control);
    // What the window shows.
    static const raster::Surface& Surface(TWinControl* control);
    // The user resized a top-level window to this client size.
    static void Resized(TWinControl* control, int client_width, int client_height);
    // The user moved a top-level window.
    static void Moved(TWinControl* control, int left, int top);
    // The user asked to close a top-level window; true when it closed.
    static bool CloseRequested(TWinControl* control);
    // Another program destroyed a top-level window: its form closes with
    // no say in it, and a main form ends the program.
    static void WindowDestroyed(TWinControl* control);
    // The window system made a top-level window the active one.
    static void Activated(TWinControl* control);
    static void TextEdited(TWinControl* control, const std::string& text);
    static void Scrolled(TWinControl* control, bool horizontal, int position);
    // Enter (or, for `cancel`, Esc) reached a top-level window unused by
    // the focused control.
    static void DialogKey(TWinControl* window, bool cancel);
    // A push button was activated (mouse, Space or Enter).
    static void Clicked(TWinControl* control);
    // Client coordinates. `click` on a release of the left button that was
    // pressed on this control and let go inside it.
    static void MouseDown(TWinControl* control, TMouseButton button, TShiftState shift, int x, int y);
    static void MouseMove(TWinControl* control, TShiftState shift, int x, int y);
    static void MouseUp(TWinControl* control, TMouseButton button, TShiftState shift, int x, int y, bool click);
    // The wheel over `control`, `mouse_pos` on the screen; true when the
    // control took it (else it goes on to the parent).
    static bool MouseWheel(TWinControl* control, TShiftState shift, int wheel_delta, TPoint mouse_pos);
    // Keys for the focused control, seen first by its form with
    // KeyPreview; true when a handler swallowed the key (set it to 0).
    static bool KeyDown(TWinControl* control, WORD& key, TShiftState shift);
    static bool KeyUp(TWinControl* control, WORD& key, TShiftState shift);
    static void KeyPress(TWinControl* control, Char& key);
};

}  // namespace vcl
