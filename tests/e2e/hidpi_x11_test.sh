#!/usr/bin/env bash
# The real program on a real X server at a scale of 2 (QT_SCALE_FACTOR=2 on a
# 2732 x 1536 screen) and at 1.75 on a 1920 x 1080 screen:
# - at 2 the window shows the skin's own 2x pictures: its screenshot differs
#   from the same screenshot halved and doubled again in at least 2 % of its
#   pixels (a window of doubled pixels does not differ at all);
# - clicks at the scaled places of DPI 1's up arrow, a report-rate button,
#   Apply and a profile button do what they do at 1 (read back from the
#   saved settings);
# - at 1.75 the whole window lies on the screen.
#   hidpi_x11_test.sh PROGRAM ORVIKCTL SKIN_FOLDER SCREENSHOT.png
# Exits 77 (skipped) without Xvfb, xdotool or ImageMagick.
set -euo pipefail

program=$1 orvikctl=$2 skins=$3 screenshot=$4
. "$(dirname "$0")/e2e_common.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}
need_tools Xvfb xdotool import compare convert python3



# start_x WIDTHxHEIGHT: a private X server on a free display above 200.
start_x() {
  local d
  for _ in $(seq 50); do
    d=$((200 + RANDOM % 700))
    [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] || break
  done
  Xvfb ":$d" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=":$d"
  wait_for 10 xdotool getmouselocation >/dev/null 2>&1 || skip "Xvfb did not start"
}

# start_program SCALE CONFIG: the program on the simulated mouse at that scale.
# A runtime folder of its own: a copy of another test run in a shared one
# would hold the single-instance lock, and this copy would only hand over.
start_program() {
  mkdir -p -m 0700 "$work/run"
  env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/run" QT_SCALE_FACTOR="$1" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$program" --simulate --config "$2" >>"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

# The program's visible main window: "id x y width height" once it shows.
main_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ "$WIDTH" -ge 200 ] && { echo "$id $X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
shown() { main_window >/dev/null; }

. "$(dirname "$0")/hidpi_clicks.sh"
# click_at X Y: a click at page pixel (X, Y) of the main window, scaled.
click_at() {
  xdotool mousemove $((wx + $1 * 2)) $((wy + $2 * 2)) click 1
  sleep 0.4
}

# --- Scale 2 on 2732 x 1536 ---
start_x 2732x1536
mkdir "$work/config"
start_program 2 "$work/config"
wait_for 60 shown || fail "the window did not show at scale 2"
sleep 1  # the first frame
read -r wid wx wy ww wh < <(main_window)
[ "$ww" -ge 2000 ] || fail "the window is ${ww} pixels wide at scale 2"
import -window root -crop "${ww}x${wh}+${wx}+${wy}" +repage "$work/window.png"
cp "$work/window.png" "$screenshot"
convert "$work/window.png" -sample 50% -sample 200% "$work/doubled.png"
differ=$(compare -metric AE "$work/window.png" "$work/doubled.png" null: 2>&1 || true)
percent=$(python3 -c "print(100.0 * float('$differ') / ($ww * $wh))")
python3 -c "import sys; sys.exit(0 if $percent >= 2 else 1)" ||
  fail "only $percent % of the window's pixels differ from its halved and doubled copy"
echo "scale 2: $percent % of the window differs from its halved and doubled copy"

click_the_main_page
echo "scale 2: DPI 1's arrow, 125 Hz, Apply and Profile2 took their clicks"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

# --- Scale 1.75 on 1920 x 1080: the window fits ---
start_x 1920x1080
mkdir "$work/config175"
start_program 1.75 "$work/config175"
wait_for 60 shown || fail "the window did not show at scale 1.75"
sleep 1
read -r wid wx wy ww wh < <(main_window)
if [ "$wx" -lt 0 ] || [ "$wy" -lt 0 ] || [ $((wx + ww)) -gt 1920 ] || [ $((wy + wh)) -gt 1080 ]; then
  fail "at scale 1.75 the window ($ww x $wh at $wx,$wy) does not fit the 1920 x 1080 screen"
fi
echo "scale 1.75: the window ($ww x $wh at $wx,$wy) lies on the 1920 x 1080 screen"
