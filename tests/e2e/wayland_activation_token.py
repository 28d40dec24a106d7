#!/usr/bin/env python3
"""Asks the Wayland compositor for an xdg-activation token, as a launcher does
before it starts a program, and prints it. The wire format needs no library
(see wayland_pointer.py). Exits 77 when the compositor has no xdg_activation_v1.
"""

import sys

from wayland_pointer import Connection
import struct


def main():
    c = Connection()
    registry, offered = c.registry()
    if "xdg_activation_v1" not in offered:
        print("wayland_activation_token: the compositor offers no xdg_activation_v1", file=sys.stderr)
        return 77
    activation = c.bind(registry, offered["xdg_activation_v1"][0], "xdg_activation_v1")
    token = c.new_id()
    c.send(activation, 1, struct.pack("<I", token))  # get_activation_token
    c.send(token, 3)  # xdg_activation_token_v1.commit
    found = []

    def on_done(obj, opcode, payload):
        if obj == token and opcode == 0:  # done(token)
            length = struct.unpack_from("<I", payload)[0]
            found.append(payload[4:4 + length - 1].decode())

    while not found:
        c.roundtrip(on_done)
    print(found[0], flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
