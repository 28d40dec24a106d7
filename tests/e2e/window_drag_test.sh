#!/usr/bin/env bash
# The real orvik-mouse on the simulated mouse under openbox, on a private X
# server, its window clicked and dragged by the background through xdotool:
# a short click must leave the window where it is (not following the pointer
# until the next click); a drag moves it, and it stays put once the button is
# up. A screenshot of the end is left beside the build to look at.
#   window_drag_test.sh ORVIK_MOUSE SCREENSHOT
# Exit status 77: cannot run here (a tool is missing).
set -euo pipefail
program=$1
shot=$2
for tool in xvfb-run Xvfb openbox xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export ORVIK_PROGRAM=$program ORVIK_WORK=$work ORVIK_SHOT=$shot
# Not exec: the trap above removes the scratch folder once the server is gone.
xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp -noreset" bash -c '
  set -euo pipefail
  fail() { echo "FAIL: $*"; exit 1; }
  openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  XDG_RUNTIME_DIR=$ORVIK_WORK/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent QT_QPA_PLATFORM=xcb \
    "$ORVIK_PROGRAM" --simulate --config "$ORVIK_WORK/config" >/dev/null 2>&1 &
  app=$!
  trap "kill $app $wm 2>/dev/null || true" EXIT
  # The window opens by itself once the simulated mouse is found.
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the window never opened"
  sleep 1
  where() { xdotool getwindowgeometry "$window" | sed -n "s/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p"; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The top bar between the logo and the picture of the mouse: no control.
  x=$((X + 130)) y=$((Y + 20))
  before=$(where)

  xdotool mousemove "$x" "$y"; sleep 0.3
  xdotool click 1; sleep 0.5
  xdotool mousemove $((x + 170)) $((y + 110)); sleep 0.3
  xdotool mousemove $((x + 200)) $((y + 140)); sleep 0.5
  after=$(where)
  [ "$after" = "$before" ] || fail "after a click the window follows the pointer: $before -> $after"
  echo "a click on the background leaves the window at $after"

  xdotool mousemove "$x" "$y"; sleep 0.3
  xdotool mousedown 1; sleep 0.2
  for i in $(seq 1 10); do xdotool mousemove $((x + 12 * i)) $((y + 7 * i)); sleep 0.05; done
  sleep 0.3
  xdotool mouseup 1; sleep 0.5
  dragged=$(where)
  [ "$dragged" != "$before" ] || fail "a drag by the background did not move the window"
  xdotool mousemove 5 5; sleep 0.5
  [ "$(where)" = "$dragged" ] || fail "after the drag the window follows the pointer: $dragged -> $(where)"
  echo "a drag moves the window from $before to $dragged, and it stays there"
  command -v import >/dev/null && import -window root "$ORVIK_SHOT" || true'
