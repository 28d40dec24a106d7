# Sourced by the high-DPI scripts after e2e_common.sh. They define click_at X Y
# (a click at page pixel X, Y of the main window, on their display) and set
# skins and orvikctl. Gives the places of the skin's elements, and the clicks
# a user makes on the main page, each read back from the saved settings in
# $work/config.

element() {  # element INI NAME: "x y w h" of a skin element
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
click() {  # click INI NAME [OFFSET_X OFFSET_Y]: a click at the centre of an element
  local x y w h
  read -r x y w h < <(element "$1" "$2") || fail "no element $2"
  click_at $((${3:-0} + x + w / 2)) $((${4:-0} + y + h / 2))
}

profile1_changed() {
  "$orvikctl" --json show "$work/config/Default1.Q48317" 2>/dev/null | python3 -c '
import json, sys
d = json.load(sys.stdin)
sys.exit(0 if d["dpi_levels"][0] > 800 and d["report_rate_hz"] == 125 else 1)'
}
profile2_active() { grep -qi "^ActiveProfile *= *1" "$work/config/Config_Q48317.ini" 2>/dev/null; }

# click_the_main_page: DPI 1's up arrow (the right 16 pixels of its number
# box, upper half), the 125 Hz button, Apply; then Profile2 and Apply. Fails
# unless each shows in the saved settings.
click_the_main_page() {
  local px py ex ey ew eh
  read -r px py _ _ < <(element skin_main.ini "Page Pos")
  read -r ex ey ew eh < <(element Q48317/skin_main.ini "DPI1 Edit")
  click_at $((px + ex + ew - 8)) $((py + ey + eh / 4))
  click Q48317/skin_main.ini ReportRate125 "$px" "$py"
  click skin_main.ini Apply
  # Apply writes to the mouse, then saves: the profile file shows when it is done.
  wait_for 20 profile1_changed ||
    fail "the clicks on DPI 1's arrow and 125 Hz did not arrive: $("$orvikctl" show "$work/config/Default1.Q48317" 2>&1 | grep -i "dpi\|rate")"
  # The window is busy while Apply writes to the mouse (after the files are
  # saved) and takes no clicks: Profile2 and Apply again until they arrive.
  for _ in $(seq 10); do
    click skin_main.ini Profile2
    click skin_main.ini Apply
    wait_for 2 profile2_active && break
  done
  profile2_active || fail "the clicks on Profile2 and Apply did not make profile 2 the active one"
}
