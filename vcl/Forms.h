#pragma once
// The platform's Forms unit: scrolling controls, forms and the application.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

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
    // Brings positions, the native bars and the client area in line with
    // the bars' settings after any of them or the size changed.
    void UpdateScrollBars(bool size_changed);
    void ScrollBy(int dx, int dy);
    void PushScrollBars();

    std::unique_ptr<TControlScrollBar> horz_;
    std::unique_ptr<TControlScrollBar> vert_;
    bool auto_scroll_ = true;
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poScreenCenter };

// A top-level window. Width and Height are its outer size; the client
// area is 7 pixels narrower and 43 pixels lower.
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

    // Hides the form; closing the main form ends Application->Run.
    void Close();
    // Creates the window if needed, shows it (centred on the screen with
    // poScreenCenter) and brings it to the front.
    void Show();

protected:
    TPoint FrameSize() const override { return {kFrameWidth, kFrameHeight}; }
    bool IsTopLevel() const override { return true; }
    TRect NativeBounds() const override;

private:
    int pixels_per_inch_ = 96;
    int text_height_ = 13;
    bool old_create_order_ = false;
    TPosition position_ = poDesigned;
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
    }

    TForm* MainForm() const { return main_form_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }
    bool Terminated() const { return terminated_; }

    // Shows the main form and runs the event loop until Terminate (closing
    // the main form terminates), then releases the forms.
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
    TForm* main_form_ = nullptr;
    std::string title_;
    bool terminated_ = false;
};

extern TApplication* Application;

namespace detail {
bool RegisterForms();
inline const bool forms_registered = RegisterForms();
}  // namespace detail

}  // namespace vcl
