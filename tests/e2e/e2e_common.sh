# Sourced by the end-to-end scripts (bash, set -euo pipefail): skipping,
# failing and the tools a script needs, a scratch folder removed at the end
# together with every process the script put in pids, waiting for a
# condition, an X server of the script's own, and a user without rights to
# run the compositor and the program as.
skip() { echo "SKIP: $*"; exit 77; }
need_tools() {  # need_tools TOOL...: skips unless every TOOL is on the PATH
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps --test installs it)"
  done
}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {  # fail MESSAGE: fails the test, showing every log of the scratch folder (a script may have its own)
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do sed "s|^|  $(basename "$log"): |" "$log" >&2; done
  exit 1
}

wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local limit=$(($1 * 10))
  shift
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# as_user: the command prefix that runs as that user (nobody when the tests
# run as root, else nothing); owner: its uid:gid, for the folders it writes.
unprivileged_user() {
  chmod 755 "$work"
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    getent passwd nobody >/dev/null || skip "no unprivileged user to run the compositor as"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    owner="$(id -u nobody):$(id -g nobody)"
  else
    owner="$(id -u):$(id -g)"
  fi
}

# start_xvfb [WIDTHxHEIGHT]: an X server of the script's own as $DISPLAY
# (Xvfb picks a free number and says which; 1280x800 unless given); skips
# when it does not start.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -s "$work/display" || skip "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
}
