#!/usr/bin/env bash
# The real program as a native Wayland client under a real compositor: sway
# with its headless backend, run as an unprivileged user with a private
# runtime folder (as root: as "nobody"). A second start shows the hidden
# window; the window's rounded corners show the desktop behind them; the
# pointer (a virtual pointer, the headless seat has none) opens the macro
# page and starts a recording; keys typed by a Wayland virtual keyboard
# (wtype) end up in the saved macro; "Destroy" ends the program.
#   wayland_session_test.sh PROGRAM ORVIKCTL SKIN_FOLDER SCREENSHOT.png
# Exits 77 (skipped) when no compositor can start here.
set -euo pipefail

program=$1 orvikctl=$2 skins=$3 screenshot=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/e2e_common.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}
need_tools sway swaymsg wtype grim python3 setpriv

. "$(dirname "$0")/sway_session.sh"

cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x800
default_border none
default_floating_border none
for_window [app_id="orvik-mouse"] floating enable
CONF
start_sway

listening() { [ -S "$work/run/orvik-mouse.socket" ]; }

# First start as the autostart entry starts it, with Hide. This session has
# no panel with a tray, so the program says so and shows its window once the
# mouse is found instead of running invisible.
run QT_QPA_PLATFORM=wayland "$program" Hide --simulate --config "$work/config" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
wait_for 60 listening || fail "the program did not start as a Wayland client"
grep -q "native Wayland programs are not" "$work/program.log" ||
  fail "the program did not say that native Wayland programs are not watched"
wait_for 20 shown || fail "without a tray the window did not show although the mouse was found"
[ "$(grep -c "this desktop shows no tray icons" "$work/program.log")" -eq 1 ] ||
  fail "the program did not say once that this desktop shows no tray icons"

# A second start shows it and ends at once.
run QT_QPA_PLATFORM=wayland "$program" --simulate --config "$work/config" >>"$work/program.log" 2>&1 ||
  fail "the second start did not end with status 0"
wait_for 20 shown || fail "the second start did not show the window"
read -r wx wy ww wh < <(window_rect)
sleep 0.5  # the first frame

# The rounded corners show what is behind the window, not a square.
run grim -t ppm "$work/run/shot.ppm"
run grim "$work/run/shot.png"
cp "$work/run/shot.png" "$screenshot"
python3 - "$work/run/shot.ppm" "$wx" "$wy" "$ww" "$wh" <<'PY' || fail "the window's corners are not clear"
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
x, y, w, h = map(int, sys.argv[2:6])
at = lambda px, py: pixels[(py * width + px) * 3:(py * width + px) * 3 + 3]
behind = at(2, 2)  # the desktop, far from the window
corners = [at(x + 1, y + 1), at(x + w - 2, y + 1), at(x + 1, y + h - 2), at(x + w - 2, y + h - 2)]
inside = at(x + w // 2, y + h // 2)
if any(c != behind for c in corners) or inside == behind:
    print("behind", behind.hex(), "corners", [c.hex() for c in corners], "inside", inside.hex())
    sys.exit(1)
PY

# Where an element of a skin page is on the screen: "x y" of its centre.
element() {  # element INI NAME OFFSET_X OFFSET_Y
  python3 - "$@" <<'PY'
import re, sys
ini, name, ox, oy = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
for line in open(ini, encoding="utf-8", errors="replace"):
    key, _, value = line.partition("=")
    fields = value.strip().split(",", 1)
    if len(fields) == 2 and fields[0] == name:
        x, y, w, h = (int(v) for v in re.sub(r"^[^0-9-]*", "", fields[1]).split(",")[:4])
        print(ox + x + w // 2, oy + y + h // 2)
        sys.exit(0)
sys.exit("no element " + name + " in " + ini)
PY
}
python3 - "$skins/skin_main.ini" <<'PY' >"$work/pagepos" || fail "no page position in the main skin"
import re, sys
for line in open(sys.argv[1]):
    key, _, value = line.partition("=")
    if value.startswith("Page Pos,"):
        print(*re.sub(r"^[^0-9-]*", "", value.split(",", 1)[1]).split(",")[:2])
PY
read -r pos_x pos_y <"$work/pagepos"
page_x=$((wx + pos_x)) page_y=$((wy + pos_y))

coproc POINTER { run python3 "$here/wayland_pointer.py" 1280 800 2>&1; }
pids+=("$POINTER_PID")
read -r -t 10 reply <&"${POINTER[0]}" || fail "no virtual pointer"
[ "$reply" = ready ] || { [ "$reply" = "" ] && fail "no virtual pointer"; skip "$reply"; }
sleep 0.5  # the window binds the seat's new pointer
click() {  # click INI NAME OFFSET_X OFFSET_Y
  local x y
  read -r x y < <(element "$@") || fail "no element $2"
  echo "click $x $y" >&"${POINTER[1]}"
  read -r -t 10 reply <&"${POINTER[0]}" && [ "$reply" = ok ] || fail "the click on $2 did not arrive"
  sleep 0.3
}
click "$skins/skin_main.ini" Page3 "$wx" "$wy"  # the macro page
macro_page="$skins/Q48317/skin_macro.ini"
click "$macro_page" BUTTON_New "$page_x" "$page_y"
click "$macro_page" BUTTON_Delay_OFF "$page_x" "$page_y"
click "$macro_page" BUTTON_Start_Record "$page_x" "$page_y"

# wtype brings a keymap of its own; the keys are named, so each has one place.
# Its keyboard is new to the seat: it waits until the window has taken it up.
run wtype -s 500 -k Control_R -k KP_Enter -k Up -k F5 -k XF86AudioMute || fail "wtype could not type"
sleep 0.5
click "$macro_page" BUTTON_Start_Record "$page_x" "$page_y"
click "$macro_page" Save "$page_x" "$page_y"

run QT_QPA_PLATFORM=wayland "$program" Destroy >>"$work/program.log" 2>&1 || fail "Destroy did not end with status 0"
wait_for 30 bash -c "! kill -0 $program_pid 2>/dev/null" || fail "Destroy did not end the program"
wait "$program_pid" || fail "the program ended with status $?"

# Right Ctrl, keypad Enter, Up, F5 and Mute, each pressed and released.
"$orvikctl" --json macros "$work/config/macro.qel" >"$work/macros.json" || fail "the macro store is unreadable"
python3 - "$work/macros.json" <<'PY' || fail "the recorded macro does not hold the typed keys"
import json, sys
doc = json.load(open(sys.argv[1]))
want = [0x00E4, 0x40E4, 0x0058, 0x4058, 0x0052, 0x4052, 0x003E, 0x403E, 0x10E2, 0x50E2]
got = [e["code"] for e in doc["macros"][0]["events"]] if doc.get("count") == 1 else None
if got != want:
    print("recorded:", json.dumps(doc.get("macros")))
    sys.exit(1)
PY
echo "Wayland session: shown by a second start, recorded keys from wtype, ended by Destroy"
