#!/usr/bin/python3
"""What a screen reader user does, through AT-SPI only (pyatspi on at-spi2-core).

  screen_reader_journey.py TRACE_FILE PROGRAM CONFIG_FOLDER

The program runs on the simulated mouse with --hid-trace TRACE_FILE. The
script finds "DPI 1" by name and sets it to 1200, checks 500 Hz, opens the
Middle key button's dialog, selects "Mute", confirms, presses Apply and
reads the mouse's trace for that write. Then it walks every page (every
control shown has a role and a name) and walks the Tab chain of a page (no
control of a hidden page takes the focus).
"""
import subprocess
import sys
import time

import pyatspi

TRACE, PROGRAM, CONFIG = sys.argv[1:4]


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Orvik Mouse":
            return app
    return None


def walk(node, visible_only=True):
    """Every object under node (depth first), skipping what is not showing."""
    for child in node:
        if child is None:
            continue
        if visible_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        yield from walk(child, visible_only)


def find(root, role, name):
    for node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def frame(title):
    app = application()
    if not app:
        return None
    for window in app:
        if window is not None and window.name == title and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def do_action(node, *names):
    action = node.queryAction()
    available = [action.getName(i) for i in range(action.nActions)]
    for name in names:
        if name in available:
            action.doAction(available.index(name))
            return
    fail("%s %r offers none of %s (it offers %s)" % (node.getRoleName(), node.name, names, available))


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def trace_lines():
    with open(TRACE) as f:
        return f.read().splitlines()


def journey():
    main = wait_for("the main window", lambda: frame("Orvik Mouse"))
    dpi1 = wait_for("the DPI 1 box", lambda: find(main, "spin button", "DPI 1"))
    dpi1.queryValue().currentValue = 1200
    wait_for("DPI 1 to read 1200", lambda: dpi1.queryValue().currentValue == 1200, 10)
    rate = find(main, "radio button", "500Hz")
    if not rate:
        fail("no 500Hz radio button")
    do_action(rate, "Press", "Toggle")
    wait_for("500Hz to be checked", lambda: checked(rate), 10)

    middle = find(main, "push button", "Middle key button")
    if not middle:
        fail("no Middle key button")
    do_action(middle, "Press")
    dialog = wait_for("the key-setting dialog",
                      lambda: next((w for w in application() if w is not None and w != main and
                                    w.getState().contains(pyatspi.STATE_SHOWING)), None))
    if not dialog.name:
        fail("the key-setting dialog has no title")
    mute = wait_for("Mute in the dialog", lambda: next(
        (n for n in walk(dialog) if n.name == "Mute" and n.getRoleName() in ("list item", "table cell")), None))
    # Select it the way a reader does: through the list's selection (or the
    # line's own toggle where the list offers no selection).
    try:
        mute.parent.querySelection().selectChild(mute.getIndexInParent())
    except NotImplementedError:
        do_action(mute, "Toggle", "Press")
    confirm = None
    for name in ("Confirm", "OK", "Ok"):
        confirm = find(dialog, "push button", name)
        if confirm:
            break
    if not confirm:
        fail("no Confirm button in the dialog: " +
             ", ".join("%s %r" % (n.getRoleName(), n.name) for n in walk(dialog)))
    do_action(confirm, "Press")
    wait_for("the dialog to close", lambda: not dialog.getState().contains(pyatspi.STATE_SHOWING), 10)
    wait_for("the Middle key button to hold Mute",
             lambda: "Mute" in (find(main, "push button", "Middle key button").description or ""), 10)

    before = len(trace_lines())
    apply_button = find(main, "push button", "Apply")
    if not apply_button:
        fail("no Apply button")
    do_action(apply_button, "Press")
    # The write, in output reports of ID 5: button 2 ('S' 0x53) as one key
    # (marks FF A5) with the mouse's number for Mute, 0x9E (its factory
    # middle key is 0xB7); DPI level 0 (0xB2) with the code of 1200 DPI, 4,
    # in its last byte; the report rate ('1') with code 4, 500 Hz.
    def written():
        out = [l.split()[2:] for l in trace_lines()[before:] if l.split()[1:2] == ["OUT"]]
        has_button = ["05", "53", "02", "FF", "A5", "9E"] in [r[:6] for r in out]
        has_dpi = any(r[:3] == ["05", "B2", "00"] and r[6:7] == ["04"] for r in out)
        has_rate = any(r[:3] == ["05", "31", "04"] for r in out)
        return has_button and has_dpi and has_rate
    wait_for("the write in the mouse's trace", written, 20)
    print("journey: the write of DPI 1200, 500 Hz and Mute reached the mouse")
    return main


def pages_walk(main):
    tabs = [n for n in walk(main) if n.getRoleName() == "page tab"]
    if len(tabs) < 4:
        fail("expected the page tabs, found %d" % len(tabs))
    for tab in tabs:
        do_action(tab, "Press", "Toggle")
        wait_for("page %r to show" % tab.name, lambda: checked(tab), 10)
        time.sleep(0.2)
        count = 0
        for node in walk(main):
            role = node.getRoleName()
            if role in ("filler", "unknown", "invalid"):
                if node.childCount == 0:
                    fail("on page %r a %s without name stands in the tree" % (tab.name, role))
                continue
            if role == "panel":
                continue
            count += 1
            if not node.name.strip():
                fail("on page %r a %s has no name" % (tab.name, role))
        if count < 10:
            fail("page %r shows only %d named controls" % (tab.name, count))
        print("page %r: %d controls, all named" % (tab.name, count))


def tab_walk(main):
    """On the LED page, Tab through one whole cycle: each focused control is
    showing, and none is a control of the hidden Home page."""
    import subprocess
    home_names = {"DPI 1", "500Hz", "Middle key button", "Improve pointer accuracy"}
    led = next(n for n in walk(main) if n.getRoleName() == "page tab" and n.name != "Home" and
               n.getIndexInParent() >= 0 and "LED" in n.name)
    do_action(led, "Press", "Toggle")
    wait_for("the LED page", lambda: checked(led), 10)
    focus_window()
    seen = []
    for _ in range(120):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.05)
        focused = [n for n in walk(main, visible_only=False)
                   if n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRoleName() != "panel"]
        for n in focused:
            if n.name in home_names:
                fail("Tab on the LED page reached %r of the hidden Home page" % n.name)
            if not n.getState().contains(pyatspi.STATE_SHOWING):
                fail("Tab reached %s %r, which is not showing" % (n.getRoleName(), n.name))
            seen.append(n.name)
    if len(set(seen)) < 5:
        fail("Tab reached too few controls: %s" % sorted(set(seen)))
    print("Tab on the LED page: %d controls, none hidden" % len(set(seen)))


def focus_window():
    # The keyboard goes to the main window (there is no window manager here).
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Orvik Mouse$"], capture_output=True,
                         text=True).stdout.split()
    if not ids:
        fail("xdotool finds no window called Orvik Mouse")
    for window in ids:
        subprocess.run(["xdotool", "windowfocus", window], check=False)
    time.sleep(0.3)


def focused_control(main):
    for n in walk(main):
        if n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRoleName() not in ("panel", "frame"):
            return n
    return None


def second_start_brings_it_back(main):
    """Tab to Cancel, Enter hides the window; a second start brings it back."""
    home = next(n for n in walk(main) if n.getRoleName() == "page tab" and n.name == "Home")
    do_action(home, "Press", "Toggle")
    wait_for("the Home page", lambda: checked(home), 10)
    focus_window()
    for _ in range(150):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.05)
        now = focused_control(main)
        if now is not None and now.name == "Cancel":
            break
    else:
        fail("Tab never reached Cancel")
    subprocess.run(["xdotool", "key", "Return"], check=True)
    wait_for("Enter on Cancel to close the window", lambda: not main.getState().contains(pyatspi.STATE_SHOWING), 10)
    subprocess.run([PROGRAM, "--simulate", "--config", CONFIG], check=True, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("a second start to show the window", lambda: main.getState().contains(pyatspi.STATE_SHOWING), 20)
    # Where the desktop hands the window the keyboard, the focus is back on
    # Cancel (the page remembers it; tests/skin checks that part). Xvfb with
    # openbox does not activate a window that comes back, so only its return
    # is checked here.
    print("second start: the window is back")


def main_():
    wait_for("the program on the accessibility bus", application, 60)
    main = journey()
    pages_walk(main)
    tab_walk(main)
    second_start_brings_it_back(main)
    print("PASS")


main_()
