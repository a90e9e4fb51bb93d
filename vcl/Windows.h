/*
 * Gives the Win32 names as typed constants in namespace vcl, with the values Win32 uses. The real
 * windows.h defines the same names as macros, which would break these declarations if it came
 * first. The key codes are WORD, the type TWidgetEvents passes to key handlers by reference; none
 * is 0, since 0 marks a swallowed key.
 */
#pragma once
// The few Win32 names the platform layer offers: system metrics, the
// window messages controls handle and the virtual key codes of key events.
#include <cstdint>

namespace vcl {

using WORD = std::uint16_t;

// GetSystemMetrics has a case for these two alone, so a further index needs its own case there or
// it yields 0.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// The primary screen's size in pixels, from the window system.
int GetSystemMetrics(int index);

inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_PAINT = 0x000F;

// The wParam of a WM_SIZE whose window is neither minimized nor maximized.
inline constexpr int SIZE_RESTORED = 0;

// Polygon fill modes (TCanvas::SetPolyFillMode).
inline constexpr int ALTERNATE = 1;
// Fills wherever the signed edge crossings do not cancel out, so the centre of a five-pointed star
// is filled; ALTERNATE leaves it empty, as a ray from there crosses two edges.
inline constexpr int WINDING = 2;

// One notch of a mouse wheel.
inline constexpr int WHEEL_DELTA = 120;

// Virtual key codes. Letters and digits are their upper-case ASCII codes
// ('A' .. 'Z', '0' .. '9').
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_CLEAR = 0x0C;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12;  // Alt
inline constexpr WORD VK_PAUSE = 0x13;
inline constexpr WORD VK_CAPITAL = 0x14;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;  // Page Up
inline constexpr WORD VK_NEXT = 0x22;   // Page Down
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_SNAPSHOT = 0x2C;
inline constexpr WORD VK_INSERT = 0x2D;
// Key codes are not characters: 0x2E is also the ASCII full stop, whose key is VK_OEM_PERIOD.
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_HELP = 0x2F;
inline constexpr WORD VK_LWIN = 0x5B;
inline constexpr WORD VK_RWIN = 0x5C;
inline constexpr WORD VK_APPS = 0x5D;
// Digit n is VK_NUMPAD0 + n, so 7 is 0x67. Lower-case letters overlap this range: 'a' is 0x61,
// numpad 1.
inline constexpr WORD VK_NUMPAD0 = 0x60;  // .. VK_NUMPAD9 = 0x69
inline constexpr WORD VK_MULTIPLY = 0x6A;
inline constexpr WORD VK_ADD = 0x6B;
inline constexpr WORD VK_SEPARATOR = 0x6C;
inline constexpr WORD VK_SUBTRACT = 0x6D;
inline constexpr WORD VK_DECIMAL = 0x6E;
inline constexpr WORD VK_DIVIDE = 0x6F;
// Function keys run without gaps: Fn is VK_F1 + n - 1, so F12 is 0x70 + 11 = 0x7B.
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F2 = 0x71;
inline constexpr WORD VK_F3 = 0x72;
inline constexpr WORD VK_F4 = 0x73;
inline constexpr WORD VK_F5 = 0x74;
inline constexpr WORD VK_F6 = 0x75;
inline constexpr WORD VK_F7 = 0x76;
inline constexpr WORD VK_F8 = 0x77;
inline constexpr WORD VK_F9 = 0x78;
inline constexpr WORD VK_F10 = 0x79;
inline constexpr WORD VK_F11 = 0x7A;
inline constexpr WORD VK_F12 = 0x7B;
inline constexpr WORD VK_F13 = 0x7C;
inline constexpr WORD VK_F14 = 0x7D;
inline constexpr WORD VK_F15 = 0x7E;
inline constexpr WORD VK_F16 = 0x7F;
inline constexpr WORD VK_F17 = 0x80;
inline constexpr WORD VK_F18 = 0x81;
inline constexpr WORD VK_F19 = 0x82;
inline constexpr WORD VK_F20 = 0x83;
inline constexpr WORD VK_F21 = 0x84;
inline constexpr WORD VK_F22 = 0x85;
inline constexpr WORD VK_F23 = 0x86;
inline constexpr WORD VK_F24 = 0x87;
inline constexpr WORD VK_NUMLOCK = 0x90;
inline constexpr WORD VK_SCROLL = 0x91;
// The numbered OEM keys carry these characters on a US keyboard; other layouts differ.
inline constexpr WORD VK_OEM_1 = 0xBA;       // ;:
inline constexpr WORD VK_OEM_PLUS = 0xBB;    // =+
inline constexpr WORD VK_OEM_COMMA = 0xBC;   // ,<
inline constexpr WORD VK_OEM_MINUS = 0xBD;   // -_
inline constexpr WORD VK_OEM_PERIOD = 0xBE;  // .>
inline constexpr WORD VK_OEM_2 = 0xBF;       // /?
inline constexpr WORD VK_OEM_3 = 0xC0;       // `~
// The codes jump here from 0xC0 to 0xDB, so the OEM keys cannot be tested as one range.
inline constexpr WORD VK_OEM_4 = 0xDB;       // [{
inline constexpr WORD VK_OEM_5 = 0xDC;       // \|
inline constexpr WORD VK_OEM_6 = 0xDD;       // ]}
inline constexpr WORD VK_OEM_7 = 0xDE;       // '"

}  // namespace vcl
