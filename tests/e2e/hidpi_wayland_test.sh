#!/usr/bin/env bash
# The real program as a native Wayland client of sway (headless backend) on
# an output with a scale of 2 (2560 x 1600 pixels, a 1280 x 800 layout):
# the window shows the skin's 2x pictures (its grim screenshot differs from
# the same halved and doubled in at least 2 % of its pixels) and clicks at
# the places of DPI 1's up arrow, the 125 Hz button, Apply and Profile2 do
# what they do at 1 (read back from the saved settings). Started again on a
# second output at a scale of 1 and moved to the first, the window is drawn
# anew at 2.
#   hidpi_wayland_test.sh PROGRAM ORVIKCTL SKIN_FOLDER SCREENSHOT.png
# Exits 77 (skipped) when no compositor can start here.
set -euo pipefail

program=$1 orvikctl=$2 skins=$3 screenshot=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/e2e_common.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}
need_tools sway swaymsg grim python3 setpriv convert compare

. "$(dirname "$0")/sway_session.sh"

cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 2560x1600 scale 2
default_border none
default_floating_border none
for_window [app_id="orvik-mouse"] floating enable
CONF
start_sway

start_program() {
  run QT_QPA_PLATFORM=wayland "$program" --simulate --config "$work/config" >>"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  wait_for 60 shown || fail "the window did not show"
  sleep 1  # the first frame
}
# own_pixels OUTPUT: the share in % of the window's pixels (a grim of OUTPUT at
# 2x) that differ from the same halved and doubled; the window is at (wx, wy)
# of that output's layout.
own_pixels() {
  run grim -o "$1" -s 2 "$work/run/shot.png" || fail "grim took no screenshot"
  convert "$work/run/shot.png" -crop "$((ww * 2))x$((wh * 2))+$((wx * 2))+$((wy * 2))" +repage "$work/window.png"
  convert "$work/window.png" -sample 50% -sample 200% "$work/doubled.png"
  local differ
  differ=$(compare -metric AE "$work/window.png" "$work/doubled.png" null: 2>&1 || true)
  python3 -c "print(100.0 * float('$differ') / ($ww * $wh * 4))"
}
sharp() { python3 -c "import sys; sys.exit(0 if $1 >= 2 else 1)"; }

start_program
read -r wx wy ww wh < <(window_rect)
percent=$(own_pixels HEADLESS-1)
cp "$work/window.png" "$screenshot"
sharp "$percent" || fail "only $percent % of the window's pixels differ from its halved and doubled copy"
echo "scale 2: $percent % of the window differs from its halved and doubled copy"

. "$(dirname "$0")/hidpi_clicks.sh"
coproc POINTER { run python3 "$here/wayland_pointer.py" 1280 800 2>&1; }
pids+=("$POINTER_PID")
read -r -t 10 reply <&"${POINTER[0]}" || fail "no virtual pointer"
[ "$reply" = ready ] || { [ "$reply" = "" ] && fail "no virtual pointer"; skip "$reply"; }
sleep 0.5  # the window binds the seat's new pointer
click_at() {  # click_at X Y: page pixel (X, Y) of the window, in layout units
  echo "click $((wx + $1)) $((wy + $2))" >&"${POINTER[1]}"
  read -r -t 10 reply <&"${POINTER[0]}" && [ "$reply" = ok ] || fail "the click at $1,$2 did not arrive"
  sleep 0.3
}
click_the_main_page
echo "scale 2 on sway: DPI 1's arrow, 125 Hz, Apply and Profile2 took their clicks"

# Started again on a second output at a scale of 1 (below the first),
# then moved to the first: it is drawn anew at 2 there.
run "$program" --config "$work/config" Destroy >>"$work/program.log" 2>&1 || true
wait_for 30 bash -c "! kill -0 $program_pid 2>/dev/null" || fail "Destroy did not end the program"
run swaymsg create_output >/dev/null || skip "sway cannot add a headless output"
run swaymsg output HEADLESS-2 resolution 1280x800 position 0 800 scale 1 >/dev/null || fail "no second output"
run swaymsg focus output HEADLESS-2 >/dev/null || fail "sway did not focus the second output"
# No screen at 2 while the program starts: its pages begin in page pixels.
run swaymsg output HEADLESS-1 scale 1 >/dev/null || fail "sway did not take the output scale"
start_program
run swaymsg output HEADLESS-1 scale 2 >/dev/null || fail "sway did not take the output scale"
read -r wx wy ww wh < <(window_rect)
# output_rect NAME: "x y width height" of an output in the layout.
output_rect() {
  run swaymsg -t get_outputs | python3 -c '
import json, sys
for o in json.load(sys.stdin):
    if o["name"] == sys.argv[1]:
        r = o["rect"]
        print(r["x"], r["y"], r["width"], r["height"])' "$1"
}
# inside NAME: the window lies on that output.
inside() {
  local ox oy ow oh
  read -r ox oy ow oh < <(output_rect "$1") && read -r wx wy ww wh < <(window_rect) &&
    [ "$wx" -ge "$ox" ] && [ "$wy" -ge "$oy" ] && [ $((wx + ww)) -le $((ox + ow)) ] && [ $((wy + wh)) -le $((oy + oh)) ]
}
inside HEADLESS-2 || fail "the window did not open on the second output: $(window_rect) on $(output_rect HEADLESS-2)"
run swaymsg '[app_id="orvik-mouse"] move to output HEADLESS-1' >/dev/null || fail "sway did not move the window"
run swaymsg '[app_id="orvik-mouse"] move position center' >/dev/null || fail "sway did not place the window"
wait_for 20 inside HEADLESS-1 || fail "the window did not move to the first output: $(window_rect)"
read -r ox oy _ _ < <(output_rect HEADLESS-1)
wx=$((wx - ox)) wy=$((wy - oy))
sleep 1  # the frame at the new scale
percent=$(own_pixels HEADLESS-1)
sharp "$percent" || fail "moved from a scale of 1 to 2, only $percent % of the window's pixels are its own"
echo "moved from a scale of 1 to 2: $percent % of the window differs from its halved and doubled copy"
