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
. "$(dirname "$0")/e2e_common.sh"
# Debian's python3, which python3-pyatspi installs into.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
need_tools Xvfb dbus-run-session xdotool openbox
"$python" -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi is not installed (scripts/deps --test)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed (scripts/deps --test)"

mkdir -m 0700 "$work/run"
mkdir "$work/home" "$work/config"
start_xvfb 1366x768

export HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8 LANGUAGE=
unset LC_ALL
# A window manager, as on a desktop: it gives the window back the keyboard
# when the window comes back.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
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
