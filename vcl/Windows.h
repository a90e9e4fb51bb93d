#pragma once
// The few Win32 names the platform layer offers.

namespace vcl {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// The primary screen's size in pixels, from the window system.
int GetSystemMetrics(int index);

inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_PAINT = 0x000F;

inline constexpr int SIZE_RESTORED = 0;

}  // namespace vcl
