#!/usr/bin/env bash
# Runs keyboard_layout_tests on a private X server of its own with the French
# layout, on the xcb platform (the suite's own display keeps its layout).
#   keyboard_layout_test.sh TEST_BINARY
# Exit status 77: cannot run here (no Xvfb, xvfb-run or setxkbmap).
set -euo pipefail
binary=$1
for tool in xvfb-run Xvfb setxkbmap; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
# -noreset: the layout set below would go with the reset after its client ends.
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" \
  bash -c 'setxkbmap fr || { echo "skipped: setxkbmap fr failed"; exit 77; }
           QT_QPA_PLATFORM=xcb exec "$1"' bash "$binary"
