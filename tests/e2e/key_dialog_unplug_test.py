#!/usr/bin/env python3
"""The key-setting dialog goes with the main window: the real program on the
simulated mouse, on its own X server, with this script as the tray panel
(watcher and host) on a private session bus. The window opens for the mouse;
a click on the middle button's field opens the key-setting dialog; the tray's
"Unplug simulated mouse" then takes the mouse away: the window stays and says
so over its pages, and the key-setting dialog of those pages closes (as
cancelled). SIGTERM then ends the program. Run under dbus-run-session with an X display:

  key_dialog_unplug_test.py BUILD_DIR

Exit status 77: cannot run here (no display, bus, xdotool or dbus-python)."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
try:
    import dbus
    import status_notifier_test as panel
    from tray_exit_settle_test import menu_item
except ImportError as error:
    print(f"skipped: {error}")
    sys.exit(77)

# The middle button's field ("Middle key") in the main window, as drawn by the
# default skin.
MIDDLE_KEY_FIELD = (663, 277)


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return found.stdout.split() if found.returncode == 0 else []


def geometry(window):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("skipped: needs an X display and a private session bus (dbus-run-session)")
        return 77
    if shutil.which("xdotool") is None:
        print("skipped: no xdotool")
        return 77
    build = sys.argv[1]
    panel.dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = panel.Watcher(bus)
    with tempfile.TemporaryDirectory() as work:
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([os.path.join(build, "orvik-mouse"), "--simulate", "--config",
                                    os.path.join(work, "config")],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not panel.pump(lambda: watcher.items):
            panel.fail("no StatusNotifierItem was registered", program)
        service, _path = watcher.items[-1]
        menu = panel.item_props(bus, watcher)["Menu"]
        windows = panel.pump(lambda: visible_windows(program.pid))
        if not windows:
            panel.fail("the window did not open for the simulated mouse", program)
        main_window = max(windows, key=lambda w: geometry(w)[2] * geometry(w)[3])
        x, y, _w, _h = geometry(main_window)
        panel.pump(lambda: False, 1)  # the pages are drawn
        subprocess.run(["xdotool", "mousemove", str(x + MIDDLE_KEY_FIELD[0]), str(y + MIDDLE_KEY_FIELD[1]),
                        "sleep", "0.3", "click", "1"], check=True)
        if not panel.pump(lambda: len(visible_windows(program.pid)) > len(windows), 10):
            panel.fail("a click on the middle button's field opened no key-setting dialog", program)
        dialogs = [w for w in visible_windows(program.pid) if w not in windows]
        print("the key-setting dialog is open")

        unplug = panel.pump(lambda: menu_item(bus, service, menu, "Unplug simulated mouse"))
        if unplug is None:
            panel.fail("the tray menu has no \"Unplug simulated mouse\"", program)
        bus.get_object(service, menu).Event(unplug, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                                            dbus_interface="com.canonical.dbusmenu")
        # The window itself stays open and says the mouse is gone.
        if not panel.pump(lambda: not set(dialogs) & set(visible_windows(program.pid)), 10):
            panel.fail(f"after the unplug the key-setting dialog stays open: {visible_windows(program.pid)}", program)
        print("the unplug closed the key-setting dialog")
        panel.end(program)
        print("SIGTERM ended the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
