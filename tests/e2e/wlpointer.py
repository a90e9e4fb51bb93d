#!/usr/bin/env python3
"""A pointer for the end-to-end tests on a Wayland compositor.

wlpointer.py WIDTH HEIGHT STEP [STEP ...]
    Moves a virtual pointer (the wlroots virtual-pointer protocol, which
    sway offers) over an output of WIDTH x HEIGHT pixels. Each STEP is
    "move X Y", "down", "up" or "pause MS", given as one word each:
    move:100:200 down move:150:200 up.

It speaks the Wayland wire protocol over the compositor's socket itself,
so it needs nothing beyond Python.
"""
import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110


class Connection:
    def __init__(self):
        runtime = os.environ["XDG_RUNTIME_DIR"]
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(name if name.startswith("/") else os.path.join(runtime, name))
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        made = self.next_id
        self.next_id += 1
        return made

    def send(self, obj, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        """Reads what has come in: (object, opcode, payload) tuples."""
        self.sock.settimeout(5)
        self.buffer += self.sock.recv(65536)
        while len(self.buffer) >= 8:
            obj, word = struct.unpack("<II", self.buffer[:8])
            size = word >> 16
            if len(self.buffer) < size:
                break
            yield obj, word & 0xFFFF, self.buffer[8:size]
            self.buffer = self.buffer[size:]

    def roundtrip(self, on_event=lambda *e: None):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            for obj, opcode, payload in list(self.events()):
                if obj == 1 and opcode == 0:  # wl_display.error
                    sys.exit("wlpointer: the compositor refused a request: %r" % payload)
                if obj == callback:
                    return
                on_event(obj, opcode, payload)


def string(payload, at):
    length = struct.unpack_from("<I", payload, at)[0]
    text = payload[at + 4:at + 4 + length - 1].decode()
    return text, at + 4 + (length + 3) // 4 * 4


def encode_string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    width, height = int(sys.argv[1]), int(sys.argv[2])
    conn = Connection()
    registry = conn.new_id()
    conn.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    globals_ = {}

    def on_global(obj, opcode, payload):
        if obj == registry and opcode == 0:
            name = struct.unpack_from("<I", payload, 0)[0]
            interface, at = string(payload, 4)
            globals_[interface] = (name, struct.unpack_from("<I", payload, at)[0])

    conn.roundtrip(on_global)
    if "zwlr_virtual_pointer_manager_v1" not in globals_:
        sys.exit("wlpointer: the compositor offers no virtual pointer")
    name, _ = globals_["zwlr_virtual_pointer_manager_v1"]
    manager = conn.new_id()
    conn.send(registry, 0, struct.pack("<I", name) + encode_string("zwlr_virtual_pointer_manager_v1") +
              struct.pack("<II", 1, manager))  # wl_registry.bind
    pointer = conn.new_id()
    conn.send(manager, 0, struct.pack("<II", 0, pointer))  # create_virtual_pointer(default seat)
    conn.roundtrip()

    start = time.monotonic()
    stamp = lambda: int((time.monotonic() - start) * 1000) & 0xFFFFFFFF
    frame = lambda: conn.send(pointer, 4)
    for step in sys.argv[3:]:
        word, _, rest = step.partition(":")
        if word == "move":
            x, y = (int(v) for v in rest.split(":"))
            conn.send(pointer, 1, struct.pack("<IIIII", stamp(), x, y, width, height))  # motion_absolute
            frame()
        elif word in ("down", "up"):
            conn.send(pointer, 2, struct.pack("<III", stamp(), BTN_LEFT, 1 if word == "down" else 0))  # button
            frame()
        elif word == "pause":
            conn.roundtrip()
            time.sleep(int(rest) / 1000)
        else:
            sys.exit("wlpointer: no such step: " + step)
    conn.roundtrip()
    conn.send(pointer, 8)  # destroy
    conn.roundtrip()


if __name__ == "__main__":
    main()
