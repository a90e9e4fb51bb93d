#pragma once
// The Windows API for the layer's Windows branches, without the macros
// that would clash with its names (min, max) and without the parts it
// never uses. Included last, after every other header.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
