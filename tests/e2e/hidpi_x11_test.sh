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

# element INI NAME: "x y w h" of a skin element.
element() {
  python3 - "$skins/$1" "$2" <<'PY'
import re, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    key, _, value = line.partition("=")
    fields = value.strip().split(",", 1)
    if len(fields) == 2 and fields[0] == sys.argv[2]:
        print(*re.sub(r"^[^0-9-]*", "", fields[1]).split(",")[:4])
        sys.exit(0)
sys.exit("no element " + sys.argv[2])
PY
}
# click_at X Y: a click at page pixel (X, Y) of the main window, scaled.
click_at() {
  xdotool mousemove $((wx + $1 * 2)) $((wy + $2 * 2)) click 1
  sleep 0.4
}
# click INI NAME [OFFSET_X OFFSET_Y]: a click at the centre of an element.
click() {
  local x y w h
  read -r x y w h < <(element "$1" "$2") || fail "no element $2"
  click_at $((${3:-0} + x + w / 2)) $((${4:-0} + y + h / 2))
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

# DPI 1's up arrow (the right 16 pixels of its number box, upper half), the
# 125 Hz button, Apply; then Profile2 and Apply.
read -r px py _ _ < <(element skin_main.ini "Page Pos")
read -r ex ey ew eh < <(element Q48317/skin_main.ini "DPI1 Edit")
click_at $((px + ex + ew - 8)) $((py + ey + eh / 4))
click Q48317/skin_main.ini ReportRate125 "$px" "$py"
click skin_main.ini Apply
# Apply writes to the mouse, then saves: the profile file shows when it is done.
profile1_changed() {
  "$orvikctl" --json show "$work/config/Default1.Q48317" 2>/dev/null | python3 -c '
import json, sys
d = json.load(sys.stdin)
sys.exit(0 if d["dpi_levels"][0] > 800 and d["report_rate_hz"] == 125 else 1)'
}
wait_for 20 profile1_changed || fail "the clicks on DPI 1's arrow and 125 Hz did not arrive: $("$orvikctl" show "$work/config/Default1.Q48317" 2>&1 | grep -i "dpi\|rate")"
# The window is busy while Apply writes to the mouse (after the files are
# saved) and takes no clicks: Profile2 and Apply again until they arrive.
profile2_active() { grep -qi "^ActiveProfile *= *1" "$work/config/Config_Q48317.ini" 2>/dev/null; }
for _ in $(seq 10); do
  click skin_main.ini Profile2
  click skin_main.ini Apply
  wait_for 2 profile2_active && break
done
profile2_active || fail "the clicks on Profile2 and Apply did not make profile 2 the active one"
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
