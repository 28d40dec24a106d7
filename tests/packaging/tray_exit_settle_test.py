#!/usr/bin/env python3
"""Ending the program while the report rate settles: a profile at 125 Hz goes
to the simulated mouse at 250 Hz first, and 125 Hz follows 15 s later. The
tray's "Exit" (clicked in the panel's menu) or `orvik-mouse Destroy` in the
meantime must let the 125 Hz out before the program ends, or the mouse stays
at 250 Hz. (SIGTERM: tests/e2e/process_end_test.cpp.) This script is the panel (watcher
and host) on a private session bus; run it under dbus-run-session with an X
display.

  tray_exit_settle_test.py BUILD_DIR

The profile reaches the running program the way a user's script sends one:
`orvikctl apply`. The HID trace of the program shows what the mouse got.
Exit status 77: cannot run here (no display or bus)."""
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import dbus
    import status_notifier_test as panel
except ImportError as error:
    print(f"skipped: {error}")
    sys.exit(77)

PROFILE_SIZE = 17936
SETTINGS_OFFSET = 17856  # DeviceSettings; its first byte is the rate code
CHECKSUM_OFFSET = 17934
CHECKSUM_START = 0x24EE
RATE_125, RATE_250 = 1, 2


def at_125_hz(profile):
    """The profile file with its rate code set to 125 Hz and a fresh checksum."""
    data = bytearray(profile)
    data[SETTINGS_OFFSET] = RATE_125
    checksum = (CHECKSUM_START + sum(data[:CHECKSUM_OFFSET])) & 0xFFFF
    data[CHECKSUM_OFFSET:] = struct.pack("<H", checksum)
    return bytes(data)


def rates_sent(trace):
    """The rate codes of the report-rate commands ("OUT 05 31 RR") in order."""
    if not os.path.exists(trace):
        return []
    with open(trace) as lines:
        return [int(line.split(" OUT 05 31 ")[1][:2], 16) for line in lines if " OUT 05 31 " in line]


def menu_item(bus, service, menu_path, label):
    _revision, layout = bus.get_object(service, menu_path).GetLayout(
        0, -1, dbus.Array([], signature="s"), dbus_interface="com.canonical.dbusmenu")
    for child in layout[2]:
        if str(child[1].get("label", "")).replace("_", "") == label:
            return int(child[0])
    return None


def settle_then_end(build, bus, watcher, how):
    """Sends a 125 Hz profile, ends the program `how` ("exit": the menu's
    Exit; "destroy": `orvik-mouse Destroy`) during the settle, and checks that
    the 125 Hz reached the mouse first. Answers the seconds the end took."""
    watcher.items.clear()
    with tempfile.TemporaryDirectory() as work:
        runtime, config, trace = (os.path.join(work, n) for n in ("runtime", "config", "hid.trace"))
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen(
            [os.path.join(build, "orvik-mouse"), "Hide", "--simulate", "--config", config, "--hid-trace", trace],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not panel.pump(lambda: watcher.items):
            panel.fail("no StatusNotifierItem was registered", program)
        service, _path = watcher.items[-1]
        menu = panel.item_props(bus, watcher)["Menu"]
        exit_id = panel.pump(lambda: menu_item(bus, service, menu, "Exit"))
        if exit_id is None:
            panel.fail("the menu has no Exit", program)
        socket = os.path.join(runtime, "orvik-mouse.socket")
        profile_file = os.path.join(config, "Default1.Q48317")
        if not panel.pump(lambda: os.path.exists(socket) and os.path.exists(profile_file)):
            panel.fail("the program never finished its start-up", program)

        with open(profile_file, "rb") as f:
            profile = f.read()
        if len(profile) != PROFILE_SIZE:
            panel.fail(f"profile 1 has {len(profile)} bytes", program)
        slow = os.path.join(work, "slow.Q48317")
        with open(slow, "wb") as f:
            f.write(at_125_hz(profile))
        applied = subprocess.run([os.path.join(build, "orvikctl"), "--config", config, "apply", slow, "--profile", "1"],
                                 env=env, capture_output=True, text=True, timeout=panel.LIMIT_S)
        if applied.returncode != 0:
            panel.fail(f"orvikctl apply: {applied.stdout}{applied.stderr}", program)
        if rates_sent(trace)[-1:] != [RATE_250]:
            panel.fail(f"the 125 Hz profile did not go out at 250 Hz first: {rates_sent(trace)}", program)

        # The end comes while the mouse still waits for its 125 Hz (15 s on
        # the simulated mouse, which sends no restore trigger).
        asked_at = time.monotonic()
        destroy = None
        if how == "exit":
            bus.get_object(service, menu).Event(exit_id, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                                                dbus_interface="com.canonical.dbusmenu")
        else:
            destroy = subprocess.Popen([os.path.join(build, "orvik-mouse"), "Destroy", "--config", config], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The panel keeps answering while the program ends (it talks to it on the way out).
        if not panel.pump(lambda: program.poll() is not None and (destroy is None or destroy.poll() is not None)):
            panel.fail(f"the program did not end after {how}", program)
        if destroy is not None and destroy.returncode != 0:
            panel.fail(f"Destroy ended with {destroy.returncode}", program)
        if program.returncode != 0:
            panel.fail(f"the program ended with {program.returncode} after {how}", program)
        if rates_sent(trace)[-2:] != [RATE_250, RATE_125]:
            panel.fail(f"{how} left the mouse at 250 Hz: rates sent {rates_sent(trace)}", program)
        return time.monotonic() - asked_at


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("skipped: needs an X display and a private session bus (dbus-run-session)")
        return 77
    panel.dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = panel.Watcher(bus)
    for how in ("exit", "destroy"):
        waited = settle_then_end(sys.argv[1], bus, watcher, how)
        print(f"{how} during the settle: 250 Hz, then 125 Hz reached the mouse; ended after {waited:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
