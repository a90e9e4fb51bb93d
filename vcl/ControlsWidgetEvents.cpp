// What the widget set reports of the user's doing, delivered to the
// controls as the framework's calls, each inside the guard that keeps
// exceptions from the window system.
#include <algorithm>

#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/WidgetSet.h"

namespace vcl {

void TWidgetEvents::Paint(TWinControl* control) {
    Dispatch([control] {
        // One stretch for the whole paint: the presenting thread never
        // shows it half done.
        const TSurfaceWrite painting = control->WriteSurface();
        // Must precede WMPaint, since painters such as TPanel's lay themselves out by the
        // surface's width and height. WMPaint calls WriteSurface again under the hold above, so
        // holds have to nest.
        control->FitSurface();
        TWMPaint message;
        control->WMPaint(message);
    });
}

void TWidgetEvents::Uncovered(TWinControl* control) {
    Dispatch([control] { control->InvalidateTree(); });
}

const raster::Surface& TWidgetEvents::Surface(TWinControl* control) {
    // A reference to the control's own surface, not a copy, so it is good only while the control
    // lives.
    return control->surface_;
}

void TWidgetEvents::Scrolled(TWinControl* control, bool horizontal, int position) {
    Dispatch([&] { control->UserScrolled(horizontal, position); });
}

void TWidgetEvents::TextEdited(TWinControl* control, const std::string& text) {
    Dispatch([&] {
        // Text the control already has is no edit, so no handler hears of it. The field is written
        // directly because TextChanged would send the text back to the widget it came from.
        if (text == control->text_) return;
        control->text_ = text;
        control->TextEditedByUser();
    });
}

void TWidgetEvents::Resized(TWinControl* control, int client_width, int client_height) {
    Dispatch([&] {
        const TRect now = control->NativeBounds();
        // A report of the size the control already has stops here.
        if (now.Width() == client_width && now.Height() == client_height) return;
        // The window system may make a window larger than a control can be.
        const auto size = [](long long value) { return static_cast<int>(std::min<long long>(value, TControl::kMaxSize)); };
        // Applies the change in native size to the control's own size: width_ 200 with a native
        // width of 196 and a report of 296 gives 200 + 296 - 196 = 300. The sum is made in long
        // long so that it cannot overflow before it is capped.
        control->SetBounds(control->left_, control->top_,
                           size(static_cast<long long>(control->width_) + client_width - now.Width()),
                           size(static_cast<long long>(control->height_) + client_height - now.Height()));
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
        // Click comes before MouseUp, and the context menu after both.
        if (click) control->Click();
        control->MouseUp(button, shift, x, y);
        if (button != mbRight) return;
        // The context menu: the control's own, else the nearest parent's.
        for (TControl* c = control; c; c = c->Parent()) {
            // The first menu found ends the search even when its AutoPopup is off, so a parent's
            // menu does not show in its place. The popup component is the menu's holder c, while x
            // and y stay relative to the control under the mouse.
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
    // Stays false when the handler throws, as the guard keeps the exception.
    bool handled = false;
    Dispatch([&] { handled = control->DoMouseWheel(shift, wheel_delta, mouse_pos); });
    return handled;
}

bool TWidgetEvents::KeyDown(TWinControl* control, WORD& key, TShiftState shift) {
    Dispatch([&] {
        // Shortcuts are looked up at the outermost parent, ahead of the previewer and the control
        // itself.
        TWinControl* window = control;
        while (window->Parent()) window = window->Parent();
        if (window->IsShortCut(key, shift)) {
            key = 0;
            return;
        }
        if (TWinControl* form = control->KeyPreviewer()) {
            // The key is passed by reference: a previewer that sets it to 0 keeps it from the
            // control, and one that changes it passes on the changed key.
            form->KeyDown(key, shift);
            if (key == 0) return;
        }
        control->KeyDown(key, shift);
    });
    // Zero means used up, whether by a shortcut, the previewer or the control.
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
        // With no control found for the key, nothing is clicked.
        if (TWinControl* target = window->FindDialogKeyControl(cancel)) target->Click();
    });
}

void TWidgetEvents::Moved(TWinControl* control, int left, int top) {
    // Written directly, since SetBounds would send the position back to the window and realign the
    // parent.
    control->left_ = left;
    control->top_ = top;
}

}  // namespace vcl
