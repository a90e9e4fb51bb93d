/*
 * Translates Qt's key, input-method and wheel events into virtual key codes and shift states, and
 * offers them to a control's handlers before the native widget acts on them. When a handler
 * changes a typed character, RouteKey and RouteComposed send the receiver a new event in place of
 * the original. The shared flag resending is set meanwhile, so that the new event passes straight
 * through both to the widget. A handler may destroy the receiver, so both watch it through a
 * QPointer.
 */
#include "vcl/qt/QtKeys.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace vcl::qt {

namespace {

// Keys whose code does not follow from their Qt key by arithmetic.
constexpr std::pair<int, WORD> kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},     {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},        {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},        {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},        {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},        {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},            {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},              {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},     {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},          {Qt::Key_Meta, VK_LWIN},         {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},       {Qt::Key_Menu, VK_APPS},         {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},  {Qt::Key_Semicolon, VK_OEM_1},   {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},     {Qt::Key_Plus, VK_OEM_PLUS},     {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},     {Qt::Key_Minus, VK_OEM_MINUS},   {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},  {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},     {Qt::Key_QuoteLeft, VK_OEM_3},   {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},  {Qt::Key_BraceLeft, VK_OEM_4},   {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},          {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},   {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits on a US keyboard.
    {Qt::Key_Exclam, '1'},            {Qt::Key_At, '2'},               {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},            {Qt::Key_Percent, '5'},          {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},         {Qt::Key_Asterisk, '8'},         {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// The keypad's own keys, told apart by the keypad modifier.
WORD KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>(VK_NUMPAD0 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    // 0 sends VirtualKey on to its general rules: the keypad's Enter, or its Home with Num Lock
    // off, is then found in kKeys.
    default: return 0;
    }
}

// Set while a key whose character a handler replaced goes to its widget.
bool resending = false;

}  // namespace

WORD VirtualKey(const QKeyEvent* e) {
    const int key = e->key();
    // Must come first: further down, a keypad 5 would give '5' instead of VK_NUMPAD0 + 5, and a
    // keypad plus VK_OEM_PLUS instead of VK_ADD.
    if (e->modifiers() & Qt::KeypadModifier)
        if (const WORD k = KeypadKey(key)) return k;
    // Qt's code for a letter key is the capital's, whatever Shift does, so a and A both give 'A'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    for (const auto& [qt_key, vk] : kKeys)
        if (qt_key == key) return vk;
    return 0;
}

TShiftState KeyShift(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift << ssShift;
    if (modifiers & Qt::AltModifier) shift << ssAlt;
    if (modifiers & Qt::ControlModifier) shift << ssCtrl;
    if (modifiers & Qt::GroupSwitchModifier) shift << ssCtrl << ssAlt;
    return shift;
}

bool RouteKey(TWinControl* control, QKeyEvent* e, QWidget* receiver) {
    if (resending) return false;
    // Tab moves the focus; the platform shows it to no control.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    // Turns null if a handler deletes the receiver; the bare pointer would dangle.
    const QPointer<QWidget> alive(receiver);
    WORD key = VirtualKey(e);
    TShiftState shift = KeyShift(e->modifiers());
    // AltGr itself holds Ctrl+Alt down while pressed, whatever the window
    // system says of it on its own press.
    if (e->key() == Qt::Key_AltGr && e->type() == QEvent::KeyPress) shift << ssCtrl << ssAlt;
    if (e->type() == QEvent::KeyRelease) {
        // Held keys repeat as presses alone, as on the platform.
        if (e->isAutoRepeat() || key == 0) return false;
        return TWidgetEvents::KeyUp(control, key, shift) || !alive;
    }
    // A key without a code skips OnKeyDown but may still type: é on a French keyboard goes on to
    // OnKeyPress.
    if (key != 0 && (TWidgetEvents::KeyDown(control, key, shift) || !alive)) return true;
    const QString text = e->text();
    // Arrows and function keys carry no text. A character beyond 16 bits takes two units, which
    // one Char can't hold, so the widget gets it directly.
    if (text.size() != 1) return false;
    Char ch = text.at(0).unicode();
    const Char typed = ch;
    TWidgetEvents::KeyPress(control, ch);
    // The handler leaves its answer in ch: 0 swallows the character, the same value lets the
    // original event through, and another value is typed instead.
    if (!alive || ch == 0) return true;
    if (ch == typed) return false;
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), QString(QChar(ch)), e->isAutoRepeat(),
                       static_cast<quint16>(e->count()));
    // sendEvent returns only once the event is delivered, so the flag covers just this one event.
    resending = true;
    QCoreApplication::sendEvent(receiver, &replaced);
    resending = false;
    return true;
}

bool RouteComposed(TWinControl* control, QInputMethodEvent* e, QWidget* receiver) {
    // An event that only updates the text still being composed commits nothing, and goes to the
    // widget as it is.
    if (resending || e->commitString().isEmpty()) return false;
    const QPointer<QWidget> alive(receiver);
    QString kept;
    bool changed = false;
    // For a commit of "abc" where handlers turn a into x and swallow b, kept ends as "xc" and
    // changed is true.
    for (const QChar c : e->commitString()) {
        Char ch = c.unicode();
        TWidgetEvents::KeyPress(control, ch);
        // The rest of the commit is dropped: nothing is left to receive it.
        if (!alive) return true;
        if (ch != c.unicode()) changed = true;
        if (ch != 0) kept += QChar(ch);
    }
    if (!changed) return false;
    // The composing text and the replacement range carry over, so the widget replaces the same
    // stretch of its text as the original would have.
    QInputMethodEvent replaced(e->preeditString(), e->attributes());
    replaced.setCommitString(kept, e->replacementStart(), e->replacementLength());
    resending = true;
    QCoreApplication::sendEvent(receiver, &replaced);
    resending = false;
    return true;
}

bool RouteWheel(TWinControl* control, const QWheelEvent* e) {
    const QPoint angle = e->angleDelta();
    // A tilt or a horizontal wheel alone reads as the wheel with Shift.
    const bool sideways = angle.y() == 0 && angle.x() != 0;
    TShiftState shift = KeyShift(e->modifiers());
    if (sideways) shift << ssShift;
    if (e->buttons() & Qt::LeftButton) shift << ssLeft;
    if (e->buttons() & Qt::RightButton) shift << ssRight;
    if (e->buttons() & Qt::MiddleButton) shift << ssMiddle;
    // The vertical turn wins when there are both: (30, -120) gives -120 without the added Shift,
    // while (120, 0) gives 120 with it.
    const int delta = sideways ? angle.x() : angle.y();
    // Touchpads also send events that only mark the start or end of a scroll, with no turn in
    // them.
    if (delta == 0) return false;
    const QPoint at = e->globalPosition().toPoint();
    return TWidgetEvents::MouseWheel(control, shift, delta, {at.x(), at.y()});
}

}  // namespace vcl::qt
