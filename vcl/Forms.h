#pragma once
// The platform's Forms unit: scrolling controls, forms and the application.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

class TMainMenu;

enum TScrollBarKind { sbHorizontal, sbVertical };

// A scroll bar of a TScrollingWinControl, 16 pixels thick and laid out by
// the framework. It shows while Range exceeds the client extent; Position
// stays within 0 .. Range - client extent, and changing it scrolls the view
// (a repaint of the control).
class TControlScrollBar : public TPersistent {
public:
    static constexpr int kThickness = 16;

    TScrollBarKind Kind() const { return kind_; }
    int Position() const { return position_; }
    void SetPosition(int value);
    int Range() const { return range_; }
    // Switches the control's automatic range calculation off.
    void SetRange(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    // Whether the bar shows now.
    bool IsScrollBarVisible() const;
    void Assign(TPersistent* source) override;

private:
    friend class TScrollingWinControl;
    TControlScrollBar(class TScrollingWinControl* control, TScrollBarKind kind);

    class TScrollingWinControl* control_;
    TScrollBarKind kind_;
    int position_ = 0;
    int range_ = 0;
    bool visible_ = true;
    int increment_ = 8;
};

class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;

    TControlScrollBar* HorzScrollBar() const { return horz_.get(); }
    void SetHorzScrollBar(TControlScrollBar* value) { horz_->Assign(value); }
    TControlScrollBar* VertScrollBar() const { return vert_.get(); }
    void SetVertScrollBar(TControlScrollBar* value) { vert_->Assign(value); }
    // Held; ranges change only when set, never from the children's extent.
    bool AutoScroll() const { return auto_scroll_; }
    void SetAutoScroll(bool value) { auto_scroll_ = value; }

    // The control less its frame and the bars that show.
    int ClientWidth() const override;
    int ClientHeight() const override;

    void Loaded() override;
    // Unless a handler takes the wheel, the view scrolls with it: three
    // increments a notch, vertically, with Shift horizontally; the wheel
    // goes on to the parent only where no bar shows that way.
    bool DoMouseWheel(TShiftState shift, int wheel_delta, TPoint mouse_pos) override;

protected:
    // The window frame around the client area and its bars.
    virtual TPoint FrameSize() const { return {0, 0}; }
    void HandleCreated() override;
    void SizeChanged() override;
    void UserScrolled(bool horizontal, int position) override;

private:
    friend class TControlScrollBar;
    struct Layout {
        bool horz = false;
        bool vert = false;
        int client_width = 0;
        int client_height = 0;
        int MaxPosition(const TControlScrollBar& bar) const;
    };
    Layout ComputeLayout() const;
    void HoldClientLayout() override;
    // Brings positions, the native bars and the client area in line with
    // the bars' settings after any of them or the size changed.
    void UpdateScrollBars(bool size_changed);
    void ScrollBy(int dx, int dy);
    void PushScrollBars();

    std::unique_ptr<TControlScrollBar> horz_;
    std::unique_ptr<TControlScrollBar> vert_;
    bool auto_scroll_ = true;
    // Bars held shown until the bars' settings or the size change from
    // outside the answer to a size change (see HoldClientLayout).
    bool held_horz_ = false;
    bool held_vert_ = false;
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poScreenCenter };

using TCloseEvent = TMethodEvent<TObject* /*Sender*/, TCloseAction& /*Action*/>;
using TCloseQueryEvent = TMethodEvent<TObject* /*Sender*/, bool& /*CanClose*/>;

// A top-level window. Width and Height are its outer size; the client
// area is 7 pixels narrower and 43 pixels lower.
//
// Its events come in this order: OnCreate once it is made (CreateForm, or
// the first Show); at the first Show OnResize (the window is made), then
// OnShow, OnActivate and, from the event loop, OnPaint; OnResize again
// after each change of the client size. Switching to another form of the
// program raises OnDeactivate here and OnActivate there (switching to
// another program raises neither). Closing, by Close or the window's close
// button: OnCloseQuery, which may refuse, then OnClose, which may change
// the action, then for a form that goes OnDeactivate and OnHide, and
// OnDestroy when the form is released (at the end of Application->Run
// for the forms it owns, or after caFree).
class TForm : public TScrollingWinControl {
public:
    static constexpr int kFrameWidth = 7;
    static constexpr int kFrameHeight = 43;

    explicit TForm(TComponent* owner);
    ~TForm() override;

    int PixelsPerInch() const { return pixels_per_inch_; }
    void SetPixelsPerInch(int value) { pixels_per_inch_ = value; }
    int TextHeight() const { return text_height_; }
    void SetTextHeight(int value) { text_height_ = value; }
    bool OldCreateOrder() const { return old_create_order_; }
    void SetOldCreateOrder(bool value) { old_create_order_ = value; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }

    // The menu bar above the client area (vcl/Menus.h): with one the client
    // area is MenuBarHeight() lower, Width and Height staying. A menu of
    // the same owner; it is let go when released.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* value);
    // Clicks the menu item with this shortcut; true when there was one.
    bool IsShortCut(WORD key, TShiftState shift) override;

    // The form sees the keys of its controls before they do.
    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool value) { key_preview_ = value; }
    // Draws on the form's client area; for OnPaint.
    TCanvas* Canvas() { return canvas_.get(); }

    // Asks OnCloseQuery whether the form may close.
    virtual bool CloseQuery();
    // OnCloseQuery, then OnClose with caHide; then by the action: caHide
    // hides the form, caMinimize minimizes it, caFree hides and releases
    // it, caNone keeps it as it is. Closing the main form (any action but
    // caNone) hides it and ends Application->Run.
    void Close();
    // Creates the window if needed, shows it (centred on the screen with
    // poScreenCenter), brings it to the front and makes it the active form.
    void Show();
    // Deletes the form from the event loop, once the handler running now
    // has returned.
    void Release();

    // The end of construction (CreateForm calls it): raises OnCreate once.
    virtual void AfterConstruction();
    // The start of destruction by the framework: raises OnDestroy once.
    virtual void BeforeDestruction();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void WMPaint(TWMPaint& message) override;

protected:
    TPoint FrameSize() const override;
    bool IsTopLevel() const override { return true; }
    void HandleCreated() override;
    void Notification(TComponent* component, TOperation operation) override;
    bool PreviewsKeys() const override { return key_preview_; }
    TRect NativeBounds() const override;
    void VisibleChanging(bool showing) override;
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Paint();

private:
    friend class TApplication;
    friend class TWidgetEvents;

    int pixels_per_inch_ = 96;
    int text_height_ = 13;
    bool old_create_order_ = false;
    TPosition position_ = poDesigned;
    bool key_preview_ = false;
    TMainMenu* menu_ = nullptr;
    bool created_ = false;
    bool destroying_ = false;
    std::unique_ptr<TControlCanvas> canvas_;
    // Whether the form is still there when a posted release runs.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What HandleException shows: the message, with a full stop added unless it
// is empty or has one, as plain text in an error box with an OK button.
// Tests install a hook to read it instead of a modal box.
using TErrorBoxHook = std::function<void(const std::string& title, const std::string& text)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Starts the window system (Qt's application object) if not started.
    void Initialize();

    // Creates a form owned by the application; the first becomes MainForm.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        if (!main_form_) main_form_ = form;
        form->AfterConstruction();
    }

    TForm* MainForm() const { return main_form_; }
    // The form the user works in; nullptr while none is shown.
    TForm* ActiveForm() const { return active_form_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }
    bool Terminated() const { return terminated_; }
    // The full name of the running program's file; empty when the system
    // does not tell it.
    std::string ExeName() const;

    // Shows the main form and runs the event loop until Terminate (closing
    // the main form terminates), then releases the forms it owns, the last
    // made first, each after its OnDestroy.
    void Run();
    void Terminate();
    void ProcessMessages();

    // For an exception caught at the event-dispatch boundary.
    void HandleException(TObject* sender);
    void HandleException(const std::exception_ptr& error);
    void ShowException(const std::exception& error);
    TErrorBoxHook ErrorBoxHook;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TForm;
    friend class TWidgetEvents;
    // Makes `form` the active form (nullptr: none), raising OnDeactivate of
    // the one before and OnActivate of the new one.
    void SetActiveForm(TForm* form);

    TForm* main_form_ = nullptr;
    TForm* active_form_ = nullptr;
    std::string title_;
    bool terminated_ = false;
};

extern TApplication* Application;

// One screen attached to the computer, as it stood when Screen was asked.
class TMonitor {
public:
    TMonitor(int number, const TRect& bounds, bool primary) : number_(number), bounds_(bounds), primary_(primary) {}
    int MonitorNum() const { return number_; }
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TRect BoundsRect() const { return bounds_; }
    bool Primary() const { return primary_; }

private:
    int number_;
    TRect bounds_;
    bool primary_;
};

// The screens: Width and Height are the primary one's (as
// GetSystemMetrics answers); MonitorCount looks at the screens anew, and
// Monitors gives them as that last look found them, the primary first.
class TScreen : public TComponent {
public:
    using TComponent::TComponent;
    int Width() const;
    int Height() const;
    int MonitorCount() const;
    // 0 .. MonitorCount() - 1; nullptr beyond.
    const TMonitor* Monitors(int index) const;

private:
    void Refresh() const;
    mutable std::vector<TMonitor> monitors_;
};

extern TScreen* Screen;

namespace detail {
bool RegisterForms();
inline const bool forms_registered = RegisterForms();
}  // namespace detail

}  // namespace vcl
