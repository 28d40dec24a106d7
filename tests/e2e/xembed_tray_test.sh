#!/usr/bin/env bash
# The real program on an X11 desktop whose only tray is an XEmbed one
# (trayer), started after the program, as at a login where the panel is late;
# no StatusNotifier watcher on the session bus. With no tray at first the
# program says so once and opens its window although started with "Hide";
# the late tray docks the icon, and a single left click on it brings back the
# window the user closed.
#   xembed_tray_test.sh PROGRAM SKIN_FOLDER
# Exits 77 (skipped) when trayer, Xvfb or xdotool are missing.
set -euo pipefail

program=$1 skins=$2
. "$(dirname "$0")/e2e_common.sh"
need_tools trayer Xvfb xdotool

start_xvfb
# No StatusNotifier panel anywhere: a bus that is not there.
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
mkdir -m 0700 "$work/run"

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$program" Hide --simulate --config "$work/config" \
  >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
wait_for 60 test -S "$work/run/orvik-mouse.socket" || fail "the program did not start"

# "x y" of the program's visible window of the given size, or nothing.
window_at() {  # window_at WIDTH HEIGHT
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then
      echo "$X $Y"
      return 0
    fi
  done
  return 1
}
main_window() { window_at 1080 704 >/dev/null; }
no_main_window() { ! main_window; }
wait_for 30 main_window || fail "with no tray at all, the window did not open although started hidden"
[ "$(grep -c "this desktop shows no tray icons" "$work/program.log")" = 1 ] ||
  fail "the missing tray was not said exactly once"

# The tray comes late and docks the icon.
trayer --edge top --align right --widthtype request --expand false --iconspacing 0 >"$work/trayer.log" 2>&1 &
pids+=($!)
docked() {
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ] && [ "$WIDTH" -ge 8 ]; then
      echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
      return 0
    fi
  done
  return 1
}
wait_for 30 docked >/dev/null || fail "the late XEmbed tray did not dock the icon"
read -r ix iy < <(docked)

# The window's own close button hides it; one click on the icon brings it back.
read -r wx wy < <(window_at 1080 704)
read -r cx cy < <(awk -F'[=,]' '$2 == "Exit" { print $3 + int($5 / 2), $4 + int($6 / 2); exit }' \
  "$skins/skin_main.ini")
[ -n "${cx:-}" ] || fail "no Exit element in the main skin"
xdotool mousemove $((wx + cx)) $((wy + cy)) click 1
wait_for 20 no_main_window || fail "the window's close button did not hide it"
xdotool mousemove "$ix" "$iy" click 1
wait_for 20 main_window || fail "a single click on the docked icon did not open the window"
echo "XEmbed: no tray said once, window shown despite Hide, late tray docks the icon, one click opens the window"
