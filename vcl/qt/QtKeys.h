#pragma once
// Keys and the wheel of the window system in the platform's terms:
// virtual key codes, shift states, and the key events of one control.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "vcl/WidgetSet.h"

namespace vcl::qt {

// The virtual key code (VK_*) of a key; 0 for a key the platform has no
// code for. Punctuation takes the codes of its place on a US keyboard.
WORD VirtualKey(const QKeyEvent* e);
// AltGr (the window system's group switch) counts as Ctrl+Alt, as on the
// platform.
TShiftState KeyShift(Qt::KeyboardModifiers modifiers);

// Raises the key events of a press or release that `receiver` got for
// `control`: OnKeyDown (or OnKeyUp), then, for a press that types a
// character, OnKeyPress. True when the native widget must not see the
// key: a handler swallowed it, replaced its character (the replacement
// has gone to `receiver` already) or the receiver is gone.
bool RouteKey(TWinControl* control, QKeyEvent* e, QWidget* receiver);

// Raises OnKeyPress for each character an input method commits to
// `receiver` for `control` (a dead key's accent composed with the next
// key, â or é): a handler may swallow or replace each, as a key's. True
// when the native widget must not see the event: the changed characters
// have gone to `receiver` already, or the receiver is gone.
bool RouteComposed(TWinControl* control, QInputMethodEvent* e, QWidget* receiver);

// Raises the wheel events of `control`; true when it took the turn (a
// handler, or a scrolling control that scrolled with it).
bool RouteWheel(TWinControl* control, const QWheelEvent* e);

}  // namespace vcl::qt
