#!/usr/bin/env bash
# The real program read and used the way a screen reader does: under Xvfb,
# on a private session bus with the real accessibility bus (at-spi2-core),
# with Qt's AT-SPI bridge on, on the simulated mouse with its HID trace;
# screen_reader_journey.py drives it through pyatspi only.
#   screen_reader_test.sh PROGRAM
# Exits 77 (skipped) when the accessibility stack is not installed.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
# Debian's python3, which python3-pyatspi installs into.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in Xvfb dbus-run-session xdotool openbox; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps --test installs it)"
done
"$python" -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi is not installed (scripts/deps --test)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed (scripts/deps --test)"

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 0700 "$work/run"
mkdir "$work/home" "$work/config"

# A display of its own, picked at random above 200.
display=""
for _ in $(seq 20); do
  n=$((200 + RANDOM % 700))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[ -n "$display" ] || skip "no Xvfb display could start"

export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8 LANGUAGE=
unset LC_ALL
# A window manager, as on a desktop: it gives the window back the keyboard
# when the window comes back.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export WORK=$work PROGRAM=$program PYTHON=$python HERE=$here
set +e
dbus-run-session -- bash -c '
  "$PROGRAM" --simulate --config "$WORK/config" --hid-trace "$WORK/trace.txt" >"$WORK/program.log" 2>&1 &
  pid=$!
  "$PYTHON" "$HERE/screen_reader_journey.py" "$WORK/trace.txt" "$PROGRAM" "$WORK/config"
  rc=$?
  kill "$pid" 2>/dev/null
  wait "$pid"
  exit $rc
' 2>"$work/session.log"
rc=$?
set -e
if [ $rc -ne 0 ]; then
  sed 's/^/  program: /' "$work/program.log" >&2
  grep -v "AccessDenied\|Activating\|activated\|SpiRegistry" "$work/session.log" | sed 's/^/  session: /' >&2 || true
fi
exit $rc
