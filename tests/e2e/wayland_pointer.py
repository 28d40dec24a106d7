#!/usr/bin/env python3
"""A pointer for a headless wlroots compositor (sway), which has no input
devices of its own: a zwlr_virtual_pointer_v1 spoken over the Wayland socket
directly (the wire format needs no library). Commands on stdin, one a line:

    click X Y      move to (X, Y) of the output layout and click the left button

It prints "ready" once the pointer exists and "ok" after each command has
reached the compositor (a wl_display.sync round trip). The layout size comes
from the arguments: wayland_pointer.py WIDTH HEIGHT.
"""

import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110
DISPLAY = 1


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        size = 8 + len(payload)
        self.sock.sendall(struct.pack("<II", obj, (size << 16) | opcode) + payload)

    def events(self):
        """Reads one event: (object, opcode, payload)."""
        while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("<I", self.buffer, 4)[0] >> 16):
            chunk = self.sock.recv(65536)
            if not chunk:
                raise SystemExit("wayland_pointer: the compositor closed the connection")
            self.buffer += chunk
        obj, word = struct.unpack_from("<II", self.buffer)
        size = word >> 16
        payload = self.buffer[8:size]
        self.buffer = self.buffer[size:]
        return obj, word & 0xFFFF, payload

    def roundtrip(self, on_event=None):
        callback = self.new_id()
        self.send(DISPLAY, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            obj, opcode, payload = self.events()
            if obj == DISPLAY and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack_from("<III", payload)
                raise SystemExit("wayland_pointer: protocol error %d: %s" % (code, payload[12:12 + length - 1]))
            if obj == callback and opcode == 0:
                return
            if on_event:
                on_event(obj, opcode, payload)

    def registry(self):
        """The registry's id, and what the compositor offers: {interface: (name, version)}."""
        registry = self.new_id()
        self.send(DISPLAY, 1, struct.pack("<I", registry))  # wl_display.get_registry
        offered = {}

        def on_global(obj, opcode, payload):
            if obj == registry and opcode == 0:
                name, length = struct.unpack_from("<II", payload)
                interface = payload[8:8 + length - 1].decode()
                version = struct.unpack_from("<I", payload, 8 + length + (-length % 4))[0]
                offered[interface] = (name, version)

        self.roundtrip(on_global)
        return registry, offered

    def bind(self, registry, name, interface):
        """wl_registry.bind at version 1: the new object's id."""
        new = self.new_id()
        self.send(registry, 0, struct.pack("<I", name) + string(interface) + struct.pack("<II", 1, new))
        return new


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    c = Connection()
    registry, offered = c.registry()
    if "zwlr_virtual_pointer_manager_v1" not in offered:
        print("wayland_pointer: the compositor offers no virtual pointer", file=sys.stderr)
        return 77
    name, _ = offered["zwlr_virtual_pointer_manager_v1"]
    manager = c.bind(registry, name, "zwlr_virtual_pointer_manager_v1")
    pointer = c.new_id()
    c.send(manager, 0, struct.pack("<II", 0, pointer))  # create_virtual_pointer (default seat)
    c.roundtrip()
    print("ready", flush=True)

    def ms():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    for line in sys.stdin:
        words = line.split()
        if len(words) == 3 and words[0] == "click":
            x, y = int(words[1]), int(words[2])
            # Arrive next to the point and move onto it: a window hears the
            # pointer enter, then a motion, as from a hand on a mouse.
            for at in ((x - 1, y), (x, y)):
                c.send(pointer, 1, struct.pack("<IIIII", ms(), at[0], at[1], width, height))  # motion_absolute
                c.send(pointer, 4)  # frame
                c.roundtrip()
                time.sleep(0.05)
            for state in (1, 0):
                c.send(pointer, 2, struct.pack("<III", ms(), BTN_LEFT, state))  # button
                c.send(pointer, 4)
                c.roundtrip()
                time.sleep(0.05)
        print("ok", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
