#!/usr/bin/env python3
"""The program on a StatusNotifierItem panel (KDE Plasma, GNOME's AppIndicator
extension, XFCE and most panels): this script is the panel's watcher and host
on a private session bus (run it under dbus-run-session, with an X display).

  status_notifier_test.py BUILD_DIR

Checks that the program registers its item, that the tooltip names the
battery while the mouse is there, that an activation (a left click on such a
panel) opens the window of a copy started hidden, that the menu offers the
five profiles (the active one checked), the DPI level and the battery, then
the configuration and "Exit", and that without a mouse the item shows another
icon, no battery and disabled profiles. Exit status 77: cannot run here (no display or bus)."""
import os
import subprocess
import sys
import tempfile
import time

try:
    import dbus
    import dbus.mainloop.glib
    import dbus.service
    from gi.repository import GLib
except ImportError as error:
    print(f"skipped: {error}")
    sys.exit(77)

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
PROPS = "org.freedesktop.DBus.Properties"
LIMIT_S = 40  # only stops a broken build from hanging the suite


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        self.items = []
        self.name = dbus.service.BusName(WATCHER, bus)
        super().__init__(self.name, "/StatusNotifierWatcher")

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # Items name either their bus name or an object path on their connection.
        if service.startswith("/"):
            self.items.append((sender, service))
        else:
            self.items.append((service, "/StatusNotifierItem"))
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    # Qt reads the properties through an introspected interface, and
    # dbus-python's own introspection leaves properties out.
    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return f"""<node><interface name="{WATCHER}">
          <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
          <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
          <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
          <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
          <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
          <property name="ProtocolVersion" type="i" access="read"/>
        </interface></node>"""

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array([s for s, _ in self.items], signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }


class Notifications(dbus.service.Object):
    """The desktop's notification server: it only keeps what it is asked to show."""
    NAME = "org.freedesktop.Notifications"

    def __init__(self, bus):
        self.shown = []
        self.name = dbus.service.BusName(self.NAME, bus)
        super().__init__(self.name, "/org/freedesktop/Notifications")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.shown.append((str(summary), str(body)))
        return dbus.UInt32(len(self.shown))

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return dbus.Array(["body"], signature="s")

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("test", "orvik", "1", "1.2")

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, notification):
        pass


def menu_item(bus, service, menu_path, path):
    """The id of the entry reached through the labels in path (submenus)."""
    _revision, layout = bus.get_object(service, menu_path).GetLayout(
        0, -1, dbus.Array([], signature="s"), dbus_interface="com.canonical.dbusmenu")
    node = layout
    for label in path:
        found = [c for c in node[2] if str(c[1].get("label", "")).replace("_", "") == label]
        if not found:
            return None
        node = found[0]
    return int(node[0])


def click(bus, service, menu_path, item):
    menu = bus.get_object(service, menu_path)
    menu.Event(dbus.Int32(item), "clicked", dbus.String("", variant_level=1), dbus.UInt32(0),
               dbus_interface="com.canonical.dbusmenu")


def pump(until, limit=LIMIT_S):
    context = GLib.MainContext.default()
    end = time.monotonic() + limit
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        value = until()
        if value:
            return value
        time.sleep(0.05)
    return None


def fail(message, program=None):
    print(f"FAIL: {message}")
    if program is not None:
        program.kill()
        print(program.communicate()[1].decode(errors="replace"))
    sys.exit(1)


def start(build, work, simulate):
    env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "runtime"), QT_QPA_PLATFORM="xcb")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    args = [os.path.join(build, "orvik-mouse"), "Hide", "--config", os.path.join(work, "config")]
    if simulate:
        args.append("--simulate")
    return subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def item_props(bus, watcher):
    service, path = watcher.items[-1]
    return bus.get_object(service, path).GetAll(ITEM, dbus_interface=PROPS)


def tooltip_text(props):
    _icon, _pixmaps, title, text = props["ToolTip"]
    return f"{title}\n{text}"


def menu_labels(bus, service, menu_path):
    _revision, layout = bus.get_object(service, menu_path).GetLayout(
        0, -1, dbus.Array([], signature="s"), dbus_interface="com.canonical.dbusmenu")
    labels = []
    for child in layout[2]:
        label = child[1].get("label", "")
        if child[1].get("visible", True):
            labels.append(str(label).replace("_", ""))
    return labels


def menu_entries(bus, service, menu_path):
    """The visible entries as (label, enabled, checked); separators as "-"."""
    _revision, layout = bus.get_object(service, menu_path).GetLayout(
        0, -1, dbus.Array([], signature="s"), dbus_interface="com.canonical.dbusmenu")
    entries = []
    for child in layout[2]:
        props = child[1]
        if not props.get("visible", True):
            continue
        if props.get("type", "") == "separator":
            entries.append(("-", True, False))
            continue
        entries.append((str(props.get("label", "")).replace("_", ""), bool(props.get("enabled", True)),
                        int(props.get("toggle-state", 0)) == 1))
    return entries


def check_device_entries(entries, present, program):
    """Five profiles (the active one checked), DPI and battery lines, then
    Configuration and Exit; without a mouse the profiles are disabled."""
    labels = [label for label, _enabled, _checked in entries]
    # Unplugged, one line says so in place of the DPI and battery lines.
    info = 2 if present else 1
    if (len(entries) < 10 + info - 1 or labels[5 + info] != "-" or labels[6 + info] != "Configuration"
            or labels[-1] != "Exit"):
        fail(f"the menu is not profiles, DPI, battery, Configuration, Exit: {entries}", program)
    profiles = entries[:5]
    if any(enabled != present for _label, enabled, _checked in profiles):
        fail(f"profile entries enabled={not present} {'with' if present else 'without'} a mouse: {entries}",
             program)
    checked = [label for label, _enabled, on in profiles if on]
    if present and checked != ["PROFILE1"]:
        fail(f"the active profile is not the one checked: {entries}", program)
    if not present and checked:
        fail(f"a profile is checked without a mouse: {entries}", program)
    if not present:
        if entries[5][0] != "The mouse is not connected" or entries[5][1]:
            fail(f"no line that says the mouse is not connected: {entries}", program)
        return
    dpi, battery = entries[5], entries[6]
    if not dpi[0].startswith("DPI: ") or dpi[1]:
        fail(f"no DPI information line: {entries}", program)
    if not battery[0].startswith("Battery power: ") or battery[1]:
        fail(f"no battery information line: {entries}", program)
    if present and ("(1/4)" not in dpi[0] or "%" not in battery[0]):
        fail(f"the DPI or battery line does not show the mouse: {entries}", program)


def window_visible(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def end(program):
    program.terminate()
    try:
        program.wait(LIMIT_S)
    except subprocess.TimeoutExpired:
        fail("the program did not end on SIGTERM", program)
    if program.returncode != 0:
        fail(f"the program ended with {program.returncode}", program)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("skipped: needs an X display and a private session bus (dbus-run-session)")
        return 77
    build = sys.argv[1]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    notifications = Notifications(bus)

    with tempfile.TemporaryDirectory() as work:
        program = start(build, work, simulate=True)
        if not pump(lambda: watcher.items):
            fail("no StatusNotifierItem was registered", program)
        service, path = watcher.items[-1]

        # The battery line comes once the simulated mouse has reported it.
        props = pump(lambda: (p := item_props(bus, watcher)) and "%" in tooltip_text(p) and p)
        if not props:
            fail(f"the tooltip names no battery: {tooltip_text(item_props(bus, watcher))!r}", program)
        if "Battery" not in tooltip_text(props):
            fail(f"the tooltip names no battery: {tooltip_text(props)!r}", program)
        plugged_icon = bytes(b for pixmap in props["IconPixmap"] for b in pixmap[2])
        if not plugged_icon:
            fail("the item has no icon", program)

        labels = pump(lambda: (l := menu_labels(bus, service, props["Menu"])) and "Exit" in l and l)
        if not labels or "Configuration" not in labels:
            fail(f"the menu lacks Configuration or Exit: {labels}", program)
        entries = pump(lambda: (e := menu_entries(bus, service, props["Menu"])) and "%" in e[6][0] and e)
        check_device_entries(entries or menu_entries(bus, service, props["Menu"]), True, program)
        if "Unplug simulated mouse" not in [label for label, _e, _c in entries]:
            fail(f"--simulate without its unplug entry: {entries}", program)

        # A low battery from the simulated mouse's own menu: the desktop is
        # told once, however many low readings follow.
        low = pump(lambda: menu_item(bus, service, props["Menu"], ["Simulated mouse", "Battery reading: 14 %"]))
        if low is None:
            fail(f"--simulate without the simulated mouse's battery entries: {entries}", program)
        for _ in range(8):
            click(bus, service, props["Menu"], low)
            pump(lambda: False, 0.2)
        if not pump(lambda: notifications.shown):
            fail("a low battery gave no desktop notification", program)
        pump(lambda: False, 1)
        if notifications.shown != [("Mouse battery low", "14 % left; charge the mouse soon.")]:
            fail(f"not one low-battery notification: {notifications.shown}", program)

        if window_visible(program.pid):
            fail("the window is open although the program started hidden", program)
        bus.get_object(service, path).Activate(0, 0, dbus_interface=ITEM)
        if not pump(lambda: window_visible(program.pid)):
            fail("an activation of the item did not open the window", program)
        end(program)

        # No mouse at all (the real bus of this machine has none): the other icon.
        watcher.items.clear()
        program = start(build, work, simulate=False)
        if not pump(lambda: watcher.items):
            fail("no StatusNotifierItem was registered without a mouse", program)
        service, path = watcher.items[-1]
        props = item_props(bus, watcher)
        unplugged_icon = bytes(b for pixmap in props["IconPixmap"] for b in pixmap[2])
        if not unplugged_icon or unplugged_icon == plugged_icon:
            fail("without a mouse the item shows the connected icon", program)
        if "%" in tooltip_text(props):
            fail(f"without a mouse the tooltip names a battery: {tooltip_text(props)!r}", program)
        entries = pump(lambda: (e := menu_entries(bus, service, props["Menu"])) and "Exit" in e[-1][0] and e)
        check_device_entries(entries or menu_entries(bus, service, props["Menu"]), False, program)
        end(program)
    print("StatusNotifierItem: registered, battery tooltip, activation, menu with profiles, DPI and battery,"
          " one low-battery notification, unplugged icon")
    return 0


if __name__ == "__main__":
    sys.exit(main())
