#!/usr/bin/env bash
# The real program in a real X11 panel: lxqt-panel's status notifier area on
# its own X server (Xvfb) and session bus (run under dbus-run-session). The
# panel is there first, as at an ordinary start: the icon shows, the first
# right click opens a menu with the entries in it, a left click opens the
# window of a copy started hidden.
#   lxqt_panel_test.sh PROGRAM SCREENSHOT.png
# Exits 77 (skipped) when lxqt-panel, Xvfb or the bus are missing.
set -euo pipefail

program=$1 screenshot=$2
. "$(dirname "$0")/e2e_common.sh"
need_tools lxqt-panel Xvfb xdotool import python3
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "no private session bus (run under dbus-run-session)"

start_xvfb
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/xdg" QT_QPA_PLATFORM=xcb
mkdir -m 0700 "$work/run"
mkdir -p "$work/xdg/lxqt"
cat >"$work/xdg/lxqt/panel.conf" <<'CONF'
panels=panel1

[panel1]
plugins=statusnotifier
position=Top
panelSize=32
iconSize=22
desktop=0

[statusnotifier]
type=statusnotifier
alignment=Right
CONF

lxqt-panel >"$work/panel.log" 2>&1 &
pids+=($!)
panel_up() { xdotool search --onlyvisible --name "^LXQt Panel$" >/dev/null 2>&1; }
wait_for 30 panel_up || skip "lxqt-panel did not come up"

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$program" Hide --simulate --config "$work/config" \
  >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# The icon: the bounding box of what is drawn on the panel's strip.
icon_centre() {
  import -window root -depth 8 "rgb:$work/screen.rgb" 2>/dev/null || return 1
  python3 - "$work/screen.rgb" <<'PY'
import sys
pixels = open(sys.argv[1], "rb").read()
width, height = 1280, 32  # the screen's width, the panel's strip
background = pixels[0:3]
xs, ys = [], []
for y in range(height):
    for x in range(width):
        if pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] != background:
            xs.append(x)
            ys.append(y)
if len(xs) < 20:
    sys.exit(1)
print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
PY
}
# The panel lays its area out again as the item arrives: the place counts once
# it holds still.
icon_settled() {
  local before after
  before=$(icon_centre) || return 1
  sleep 0.5
  after=$(icon_centre) || return 1
  [ "$before" = "$after" ]
}
wait_for 60 icon_settled || fail "no icon on the panel"
read -r ix iy < <(icon_centre)
wait_for 60 test -S "$work/run/orvik-mouse.socket" || fail "the program did not finish starting"

# The panel's popup menu: "width height" of the largest visible window of the
# panel other than the panel itself.
menu_size() {
  local best="" w h
  for id in $(xdotool search --onlyvisible --class lxqt-panel 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "LXQt Panel" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$id")"
    w=$WIDTH h=$HEIGHT
    [ -z "$best" ] || [ "$h" -gt "${best#* }" ] && best="$w $h"
  done
  [ -n "$best" ] && echo "$best"
}
# More than the panel's own menu of four entries: the item's dozen.
menu_open() { read -r _ h < <(menu_size) && [ "$h" -gt 200 ]; }
menu_closed() { ! menu_size >/dev/null; }
xdotool mousemove "$ix" "$iy" click 3
wait_for 20 menu_open || fail "the first right click opened no menu with entries (menu: $(menu_size || echo none))"
import -window root "$screenshot"
xdotool key Escape
wait_for 10 menu_closed || fail "the menu did not close"

# A left click opens the window.
main_window() {
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" = 1080 ] && [ "$HEIGHT" = 704 ] && return 0
  done
  return 1
}
main_window && fail "the window is open although the program started hidden"
xdotool mousemove "$ix" "$iy" click 1
wait_for 20 main_window || fail "a left click on the icon did not open the window"
echo "lxqt-panel: icon shown, menu with entries at the first right click, a left click opens the window"
