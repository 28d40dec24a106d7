#!/usr/bin/env bash
# The real program on a tiling Wayland desktop: sway (headless backend) with
# waybar's tray, and a session bus of its own. What a user meets there:
# - started before the panel (the login race), the icon registers once waybar
#   comes up, and the menu waybar reads through D-Bus holds the entries;
# - the fixed-size window floats at 1080x704 instead of being tiled;
# - a second start with the launcher's activation token brings the covered
#   window to the front, and says nothing;
# - "Destroy" from a shell without any display ends the running copy.
#   sway_desktop_test.sh PROGRAM SCREENSHOT.png
# Exits 77 (skipped) when sway, waybar or the session bus cannot start here.
set -euo pipefail

program=$1 screenshot=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/e2e_common.sh"
need_tools sway swaymsg waybar grim dbus-daemon python3 setpriv
PATH=/usr/bin:/bin python3 -c "import dbus" 2>/dev/null || skip "python3-dbus is not installed"

# The compositor and the program run as a user without rights, as on a desktop.
unprivileged_user
mkdir -m 0700 "$work/run" "$work/run2"
mkdir "$work/home" "$work/config" "$work/config2" "$work/waybar"
chown "$owner" "$work/run" "$work/run2" "$work/home" "$work/config" "$work/config2" "$work/waybar"
bus="unix:path=$work/run/bus"
base_env=(env -i "HOME=$work/home" "PATH=/usr/bin:/bin" "LANG=C.UTF-8" "DBUS_SESSION_BUS_ADDRESS=$bus"
          "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}" "UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}")
# Started in the background through an array, not a function, so $! is the
# program's own process.
session() { session_env=("${as_user[@]}" "${base_env[@]}" "XDG_RUNTIME_DIR=$work/run" "WAYLAND_DISPLAY=$display"
                         "SWAYSOCK=$sock"); }
run() { "${session_env[@]}" "$@"; }

"${as_user[@]}" "${base_env[@]}" dbus-daemon --session --nofork --address="$bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
wait_for 10 test -S "$work/run/bus" || skip "no session bus"

# No rules for the program: whether it floats is its own doing.
cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1366x768
default_border none
default_floating_border none
focus_on_window_activation smart
CONF
chmod 644 "$work/sway.conf"
"${as_user[@]}" "${base_env[@]}" "XDG_RUNTIME_DIR=$work/run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
display="" sock=""
for _ in $(seq 100); do
  display=$(cd "$work/run" && ls wayland-[0-9] 2>/dev/null | head -n1 || true)
  sock=$(ls "$work/run"/sway-ipc.* 2>/dev/null | head -n1 || true)
  [ -n "$display" ] && [ -n "$sock" ] && break
  sleep 0.1
done
[ -n "$display" ] && [ -n "$sock" ] || skip "sway did not start with its headless backend"
session

# The program's windows: "pid floating focused width height" per line.
windows() {
  run swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n, floating):
    if n.get("app_id") == "orvik-mouse" and n.get("visible"):
        r = n["rect"]
        print(n["pid"], int(floating), int(n.get("focused", False)), r["width"], r["height"])
    for c in n.get("nodes", []):
        walk(c, floating)
    for c in n.get("floating_nodes", []):
        walk(c, True)
walk(json.load(sys.stdin), False)'
}
window_of() { windows | awk -v pid="$1" '$1 == pid'; }
shown() { [ -n "$(window_of "$1")" ]; }
focused() { window_of "$1" | awk '$3 == 1 { found = 1 } END { exit !found }'; }

# The program starts hidden, as autostart starts it, before any panel.
"${session_env[@]}" QT_QPA_PLATFORM=wayland "$program" Hide --simulate --config "$work/config" >"$work/program.log" 2>&1 &
first=$!
pids+=("$first")
wait_for 60 test -S "$work/run/orvik-mouse.socket" || fail "the program did not start"
grep -q "this desktop shows no tray icons" "$work/program.log" || fail "no word that there is no tray"
[ "$(grep -c "shows no tray icons" "$work/program.log")" -eq 1 ] || fail "the missing tray was reported twice"

# The panel comes up later; the icon registers with its watcher.
cat >"$work/waybar/config" <<'CONF'
{ "layer": "top", "position": "top", "height": 30, "modules-right": ["tray"], "tray": { "icon-size": 22 } }
CONF
chown "$owner" "$work/waybar/config"
"${session_env[@]}" waybar -c "$work/waybar/config" >"$work/waybar.log" 2>&1 &
waybar=$!
pids+=("$waybar")
item_menu() {  # what waybar finds: the item's menu entries, one a line
  run python3 - <<'PY'
import dbus, sys
bus = dbus.SessionBus()
watcher = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
items = watcher.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems",
                    dbus_interface="org.freedesktop.DBus.Properties")
for item in items:
    service, _, path = str(item).partition("/")
    obj = bus.get_object(service, "/" + (path or "StatusNotifierItem"))
    props = obj.GetAll("org.kde.StatusNotifierItem", dbus_interface="org.freedesktop.DBus.Properties")
    menu_path = str(props.get("Menu", "/NO_DBUSMENU"))
    if menu_path == "/NO_DBUSMENU":
        continue
    menu = bus.get_object(service, menu_path)
    # As waybar's menu (libdbusmenu) asks: the whole layout from the root.
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface="com.canonical.dbusmenu")
    def walk(node):
        label = node[1].get("label")
        if label:
            print(str(label).replace("_", ""))
        for child in node[2]:
            walk(child)
    walk(layout)
PY
}
has_menu() { item_menu 2>/dev/null | grep -qx "Exit"; }
wait_for 60 has_menu || fail "the icon did not register with the late panel, or its menu is empty"
item_menu >"$work/menu.txt"
for entry in PROFILE1 PROFILE5 "DPI: " "Battery power: " Configuration Exit; do
  grep -q "^$entry" "$work/menu.txt" || fail "the panel's menu lacks \"$entry\": $(tr '\n' '|' <"$work/menu.txt")"
done

# The panel restarts (its watcher goes and comes back): the icon registers again.
kill "$waybar"
wait "$waybar" 2>/dev/null || true
no_watcher() { ! run python3 -c 'import dbus; dbus.SessionBus().get_name_owner("org.kde.StatusNotifierWatcher")' 2>/dev/null; }
wait_for 20 no_watcher || fail "waybar's watcher did not go"
"${session_env[@]}" waybar -c "$work/waybar/config" >>"$work/waybar.log" 2>&1 &
pids+=($!)
wait_for 60 has_menu || fail "the icon did not register again with the restarted panel"

# A second start shows the window: floating, at its own size.
run QT_QPA_PLATFORM=wayland "$program" --simulate --config "$work/config" >"$work/second.log" 2>&1 ||
  fail "the second start did not end with status 0"
[ -s "$work/second.log" ] && fail "the second start printed: $(cat "$work/second.log")"
wait_for 20 shown "$first" || fail "the second start did not show the window: $(windows | tr "\n" "|")"
read -r _ floating _ width height < <(window_of "$first")
[ "$floating" = 1 ] || fail "the window was tiled, not floated"
[ "$width" = 1080 ] && [ "$height" = 704 ] || fail "the window is ${width}x${height}, not 1080x704"
sleep 0.5  # the first frames of window and panel
run grim "$work/run/shot.png" && cp "$work/run/shot.png" "$screenshot"

# Another window covers it: a second copy of its own (own runtime folder and
# settings), which opens when its mouse is found and takes the focus.
"${as_user[@]}" "${base_env[@]}" "XDG_RUNTIME_DIR=$work/run2" "WAYLAND_DISPLAY=$work/run/$display" \
  QT_QPA_PLATFORM=wayland "$program" --simulate --config "$work/config2" >"$work/cover.log" 2>&1 &
cover=$!
pids+=("$cover")
wait_for 60 focused "$cover" || fail "the covering window did not come"
focused "$first" && fail "the first window kept the focus"

# A start from a launcher, with the token the launcher got from sway.
token=$(run python3 "$here/wayland_activation_token.py") || skip "no activation token from sway"
run QT_QPA_PLATFORM=wayland XDG_ACTIVATION_TOKEN="$token" "$program" --simulate --config "$work/config" \
  >"$work/third.log" 2>&1 || fail "the start with a token did not end with status 0"
[ -s "$work/third.log" ] && fail "the start with a token printed: $(cat "$work/third.log")"
wait_for 20 focused "$first" || fail "the window did not come to the front with the token"

# "Destroy" from a shell that has no display at all.
for copy in "$first:$work/run" "$cover:$work/run2"; do
  pid=${copy%%:*} runtime=${copy#*:}
  "${as_user[@]}" env -i "HOME=$work/home" "PATH=/usr/bin:/bin" "XDG_RUNTIME_DIR=$runtime" \
    "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}" "$program" Destroy >"$work/destroy.log" 2>&1 ||
    fail "Destroy without a display ended with status $?"
  [ -s "$work/destroy.log" ] && fail "Destroy printed: $(cat "$work/destroy.log")"
  wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "Destroy did not end the copy $pid"
  wait "$pid" || fail "the copy $pid ended with status $?"
done
echo "sway: tray registered with a late waybar, menu complete, floating 1080x704, raised by a token, Destroy without display"
