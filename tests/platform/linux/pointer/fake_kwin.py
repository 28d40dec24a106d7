#!/usr/bin/python3
"""A stand-in for KWin's input devices on a private session bus: the device
manager at /org/kde/KWin/InputDevice (devicesSysNames) and one object per
device with the properties KWin's org.kde.KWin.InputDevice carries for what the
pointer settings read and write. Every property write is logged; the test
reads the log through org.orvik.FakeKWin.Writes. Prints "ready" once the name
is taken, and ends with its parent's stdin."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PROPS = "org.freedesktop.DBus.Properties"
DEVICE = "org.kde.KWin.InputDevice"
MANAGER = "org.kde.KWin.InputDeviceManager"


def device(name, vendor, product, pointer, touchpad, accel, adaptive):
    return {
        "name": dbus.String(name), "sysName": dbus.String(name),
        "vendor": dbus.UInt32(vendor), "product": dbus.UInt32(product),
        "pointer": dbus.Boolean(pointer), "touchpad": dbus.Boolean(touchpad),
        "keyboard": dbus.Boolean(not pointer),
        "pointerAcceleration": dbus.Double(accel),
        "pointerAccelerationProfileAdaptive": dbus.Boolean(adaptive),
        "pointerAccelerationProfileFlat": dbus.Boolean(not adaptive),
    }


DEVICES = {
    "event3": device("Logitech USB Optical Mouse", 0x046D, 0xC077, True, False, 0.3, True),
    "event5": device("SYNA Touchpad", 0x06CB, 0xCD7D, True, True, -0.2, True),
    "event7": device("Q48317 Gaming Mouse", 0x12C9, 0x1225, True, False, 0.0, True),
    "event8": device("Q48317 Gaming Mouse Keyboard", 0x12C9, 0x1225, False, False, 0.0, True),
    "event9": device("AT Translated Set 2 keyboard", 0x0001, 0x0001, False, False, 0.0, True),
}
WRITES = []
WRITABLE = {"pointerAcceleration", "pointerAccelerationProfileAdaptive", "pointerAccelerationProfileFlat"}


class Manager(dbus.service.Object):
    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == MANAGER and name == "devicesSysNames":
            return dbus.Array(sorted(DEVICES), signature="s")
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.InvalidArgs")


class Device(dbus.service.Object):
    def __init__(self, bus, sys_name):
        self.sys_name = sys_name
        super().__init__(bus, "/org/kde/KWin/InputDevice/" + sys_name)

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return DEVICES[self.sys_name] if interface == DEVICE else {}

    @dbus.service.method(PROPS, in_signature="ssv")
    def Set(self, interface, name, value):
        if interface != DEVICE or name not in WRITABLE:
            raise dbus.exceptions.DBusException("read-only", name="org.freedesktop.DBus.Error.PropertyReadOnly")
        props = DEVICES[self.sys_name]
        WRITES.append(f"{self.sys_name} {name} {value}")
        if name == "pointerAcceleration":
            props[name] = dbus.Double(value)
        elif bool(value):  # choosing one profile clears the other, as KWin does
            adaptive = name == "pointerAccelerationProfileAdaptive"
            props["pointerAccelerationProfileAdaptive"] = dbus.Boolean(adaptive)
            props["pointerAccelerationProfileFlat"] = dbus.Boolean(not adaptive)


class Log(dbus.service.Object):
    @dbus.service.method("org.orvik.FakeKWin", out_signature="as")
    def Writes(self):
        return dbus.Array(WRITES, signature="s")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    keep = [Manager(bus, "/org/kde/KWin/InputDevice"), Log(bus, "/org/orvik/FakeKWin")]
    keep += [Device(bus, name) for name in DEVICES]
    name = dbus.service.BusName("org.kde.KWin", bus)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, lambda *_: loop.quit())
    print("ready", flush=True)
    loop.run()
    del keep, name


if __name__ == "__main__":
    main()
