#!/usr/bin/env bash
# The installed program on an X11 desktop with a real XEmbed tray (trayer):
# installs the build into a temporary prefix, starts bin/orvik-mouse hidden
# (as the autostart entry does) from a folder that is not the build folder,
# and checks that its icon is docked in the tray and that it found its icons.
# Ends it with "Destroy" as a user would. Exit status 77: cannot run here.
#   installed_tray_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: installed_tray_test.sh BUILD_DIR}
if [ -z "${DISPLAY:-}" ] || ! command -v trayer >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: needs an X display, trayer and xdotool"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/orvik-tray.XXXXXX")
tray="" program=""
cleanup() {
  for pid in $program $tray; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "installed_tray_test: $*" >&2
  [ -f "$work/run.log" ] && cat "$work/run.log" >&2
  exit 1
}
# Polls a condition; the limit only stops a broken build from hanging the suite.
wait_for() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

trayer --edge top --align right --widthtype request --expand false >/dev/null 2>&1 &
tray=$!
tray_windows() { xdotool search --class trayer 2>/dev/null; }
wait_for tray_windows >/dev/null || fail "trayer did not come up"

# A private runtime and settings folder; no session bus, so Qt uses the XEmbed
# tray and not a StatusNotifierItem panel of the caller's desktop.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/xdg-config QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
(cd "$work" && exec "$prefix/bin/orvik-mouse" Hide --simulate) >"$work/run.log" 2>&1 &
program=$!

# Docked: a window of the program sits inside one of trayer's windows.
docked() {
  local w
  for w in $(tray_windows); do
    xwininfo -tree -id "$w" 2>/dev/null | grep -q '("orvik-mouse" ' && return 0
  done
  return 1
}
wait_for docked || fail "the installed program's icon is not docked in the tray"
if grep -q "No Icon set" "$work/run.log"; then fail "the installed program has no tray icon"; fi

# The icon shows before start-up is over; Destroy reaches the copy once it listens.
listening() { [ -S "$XDG_RUNTIME_DIR/orvik-mouse.socket" ]; }
wait_for listening || fail "the installed program never finished its start-up"
"$prefix/bin/orvik-mouse" Destroy >>"$work/run.log" 2>&1 || fail "Destroy failed"
ended() { ! kill -0 "$program" 2>/dev/null; }
wait_for ended || fail "Destroy did not end the running program"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "installed program docked in trayer and ended by Destroy"
