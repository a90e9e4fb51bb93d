#!/usr/bin/env python3
"""Two small X clients for the end-to-end test.

xprobe.py paint NAME X Y RRGGBB TIMEOUT_SECONDS
    Waits for a top-level window of the given name to show a colour at a
    pixel, and prints the window's id and the wall-clock time in
    nanoseconds when it first does. It keeps one connection open and polls
    every millisecond, so the time it reports is that of the first painted
    frame, not of a screenshot tool's start-up. "ready" on its own line
    tells the caller it is polling.

xprobe.py close WINDOW
    Asks the window to close as a window manager does when the user clicks
    the title bar's close button (WM_DELETE_WINDOW).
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
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]

ALL_PLANES = 0xFFFFFFFFFFFFFFFF
Z_PIXMAP = 2
CLIENT_MESSAGE = 33


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    # XEvent is as large as 24 longs, whatever member is sent.
    _fields_ = [("client", ClientMessageEvent), ("pad", ctypes.c_long * 24)]

# A window that is not mapped yet (or already gone) makes XGetImage fail;
# the default handler would end the process, this one lets the poll go on.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


def windows_named(display, root, name, depth=0):
    """The windows of that name under root, also inside a window manager's frames."""
    root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if not X.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent_ret),
                        ctypes.byref(children), ctypes.byref(count)):
        return []
    found = []
    for i in range(count.value):
        title = ctypes.c_char_p()
        named = False
        if X.XFetchName(display, children[i], ctypes.byref(title)) and title.value is not None:
            named = True
            if title.value.decode("utf-8", "replace") == name:
                found.append(children[i])
            X.XFree(title)
        # A frame has no name of its own; the client window sits inside it.
        if not named and depth < 2:
            found.extend(windows_named(display, children[i], name, depth + 1))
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


def open_display():
    display = X.XOpenDisplay(None)
    if not display:
        sys.exit("xprobe: cannot open the display")
    X.XSetErrorHandler(ERROR_HANDLER)
    return display


def wait_for_paint(name, x, y, colour_text, timeout):
    colour = int(colour_text, 16)
    display = open_display()
    root = X.XDefaultRootWindow(display)
    print("ready", flush=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in windows_named(display, root, name):
            if pixel(display, window, x, y) == colour:
                print(window, time.time_ns(), flush=True)
                return
        time.sleep(0.001)
    sys.exit(f"xprobe: no window named {name} showed {colour_text} at ({x}, {y}) within {timeout} s")


def ask_to_close(window):
    display = open_display()
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = X.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = X.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    if not X.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
        sys.exit("xprobe: the close request could not be sent")
    X.XFlush(display)
    X.XCloseDisplay(display)


def main():
    args = sys.argv[1:]
    if len(args) == 6 and args[0] == "paint":
        wait_for_paint(args[1], int(args[2]), int(args[3]), args[4], float(args[5]))
    elif len(args) == 2 and args[0] == "close":
        ask_to_close(int(args[1], 0))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
