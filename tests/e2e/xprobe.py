#!/usr/bin/env python3
"""Waits on the X display for a top-level window of the given name to show
a colour at a pixel, and prints the window's id and the wall-clock time in
nanoseconds when it first does.

Usage: xprobe.py NAME X Y RRGGBB TIMEOUT_SECONDS

It keeps one connection open and polls every millisecond, so the time it
reports is that of the first painted frame, not of a screenshot tool's
start-up. "ready" on its own line tells the caller it is polling.
"""
import ctypes
import sys
import time

X = ctypes.CDLL("libX11.so.6")
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
X.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
X.XFree.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X.XGetPixel.restype = ctypes.c_ulong
X.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
X.XDestroyImage.argtypes = [ctypes.c_void_p]

ALL_PLANES = 0xFFFFFFFFFFFFFFFF
Z_PIXMAP = 2

# A window that is not mapped yet (or already gone) makes XGetImage fail;
# the default handler would end the process, this one lets the poll go on.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


def windows_named(display, root, name):
    root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if not X.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent_ret),
                        ctypes.byref(children), ctypes.byref(count)):
        return []
    found = []
    for i in range(count.value):
        title = ctypes.c_char_p()
        if X.XFetchName(display, children[i], ctypes.byref(title)) and title.value is not None:
            if title.value.decode("utf-8", "replace") == name:
                found.append(children[i])
            X.XFree(title)
    if children:
        X.XFree(children)
    return found


def pixel(display, window, x, y):
    image = X.XGetImage(display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    value = X.XGetPixel(image, 0, 0) & 0xFFFFFF
    X.XDestroyImage(image)
    return value


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    name, x, y, colour, timeout = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4], 16), \
        float(sys.argv[5])
    display = X.XOpenDisplay(None)
    if not display:
        sys.exit("xprobe: cannot open the display")
    X.XSetErrorHandler(ERROR_HANDLER)
    root = X.XDefaultRootWindow(display)
    print("ready", flush=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in windows_named(display, root, name):
            if pixel(display, window, x, y) == colour:
                print(window, time.time_ns(), flush=True)
                return
        time.sleep(0.001)
    sys.exit(f"xprobe: no window named {name} showed {sys.argv[4]} at ({x}, {y}) within {timeout} s")


if __name__ == "__main__":
    main()
