#!/usr/bin/env bash
# Runs e2e_window_manager_tests on a private X server of its own under openbox,
# on the xcb platform (the suite's display has no window manager).
#   window_manager_test.sh TEST_BINARY
# Exit status 77: cannot run here (no Xvfb, xvfb-run, openbox or xprop).
set -euo pipefail
binary=$1
for tool in xvfb-run Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp -noreset" bash -c '
  openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null" EXIT
  # The window manager is there once it names itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start"; exit 1; }
  ORVIK_TEST_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$1"' bash "$binary"
