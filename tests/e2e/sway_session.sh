# Sourced after e2e_common.sh by the scripts that run the program under sway
# (headless backend): the compositor and the program run as a user without
# rights, as on a desktop, with a private runtime folder. Gives run (a command
# as that user in the compositor's session), start_sway, and the program's
# main window in the compositor's tree.
unprivileged_user
mkdir -m 0700 "$work/run"
mkdir "$work/home" "$work/config"
chown "$owner" "$work/run" "$work/home" "$work/config"
base_env=(env -i "HOME=$work/home" "XDG_RUNTIME_DIR=$work/run" "PATH=/usr/bin:/bin" "LANG=C.UTF-8"
          "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}" "UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}")
run() { "${as_user[@]}" "${base_env[@]}" "WAYLAND_DISPLAY=$display" "SWAYSOCK=$sock" "$@"; }

# start_sway: sway on the caller's $work/sway.conf; sets display and sock
# once it is up, and skips the test when it does not come up.
start_sway() {
  chmod 644 "$work/sway.conf"
  "${as_user[@]}" "${base_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  local sway_pid=$!
  pids+=("$sway_pid")
  display="" sock=""
  for _ in $(seq 100); do
    display=$(cd "$work/run" && ls wayland-[0-9] 2>/dev/null | head -n1 || true)
    sock=$(ls "$work/run"/sway-ipc.* 2>/dev/null | head -n1 || true)
    [ -n "$display" ] && [ -n "$sock" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ] || [ -z "$sock" ]; then
    sed 's/^/  sway: /' "$work/sway.log"
    skip "sway did not start with its headless backend"
  fi
}

# The program's main window in the compositor's tree: "x y width height", or nothing.
window_rect() {
  run swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "orvik-mouse" and n.get("name") == "Orvik Mouse" and n.get("visible"):
        r = n["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
shown() { [ -n "$(window_rect)" ]; }
