#!/usr/bin/env bash
# Installs a finished build folder into a temporary prefix, checks that every
# file a desktop install needs is there, and runs the installed orvikctl.
# USB_IDS (vendor:product, lower-case hex) are the ids the program drives, as
# the build read them from the source; the installed udev rule must grant each.
set -euo pipefail

build=${1:?usage: install_layout_test.sh BUILD_DIR USB_ID...}
shift
usb_ids=("$@")
[ ${#usb_ids[@]} -gt 0 ] || { echo "usage: install_layout_test.sh BUILD_DIR USB_ID..." >&2; exit 2; }
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvik-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/orvik-mouse
  bin/orvikctl
  libexec/orvik-mouse/orvikctl-desktop
  share/orvik-mouse/skins/skin_main.ini
  share/orvik-mouse/Icon.ico
  share/orvik-mouse/IconUnplug.ico
  lib/udev/rules.d/70-orvik-mouse.rules
  share/applications/orvik-mouse.desktop
  etc/xdg/autostart/orvik-mouse.desktop
  share/icons/hicolor/scalable/apps/orvik-mouse.svg
  share/metainfo/org.orvik.OrvikMouse.metainfo.xml
  share/man/man1/orvik-mouse.1
  share/man/man1/orvikctl.1
  share/doc/orvik-mouse/index.html
)
missing=0
for file in "${expected[@]}"; do
  if [ ! -s "$prefix/$file" ]; then
    echo "missing from the install: $file" >&2
    missing=1
  fi
done
for program in bin/orvik-mouse bin/orvikctl libexec/orvik-mouse/orvikctl-desktop; do
  [ -x "$prefix/$program" ] || { echo "not executable: $program" >&2; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1

# The skin must come with its pictures, not just the layout files.
if [ -z "$(find "$prefix/share/orvik-mouse/skins" -type f ! -name '*.ini' -print -quit)" ]; then
  echo "the installed skin has no pictures" >&2
  exit 1
fi

grep -qx 'Exec=orvik-mouse Hide' "$prefix/etc/xdg/autostart/orvik-mouse.desktop" || {
  echo "the autostart entry does not start the program hidden" >&2
  exit 1
}
for id in "${usb_ids[@]}"; do
  pattern="idVendor\}==\"${id%%:*}\".*idProduct\}==\"${id##*:}\".*uaccess"
  grep -Eq "$pattern" "$prefix/lib/udev/rules.d/70-orvik-mouse.rules" || {
    echo "the udev rule lacks a uaccess line for $id" >&2
    exit 1
  }
done

# The mouse's input event nodes, for the trophies: the mouse's only (its ids
# come first), and no other device's.
mouse=${usb_ids[0]}
rule="$prefix/lib/udev/rules.d/70-orvik-mouse.rules"
grep -Eq "^KERNEL==\"event\\*\", SUBSYSTEM==\"input\", ATTRS\\{idVendor\\}==\"${mouse%%:*}\", ATTRS\\{idProduct\\}==\"${mouse##*:}\", TAG\\+=\"uaccess\"$" "$rule" || {
  echo "the udev rule does not open the mouse's own input nodes" >&2
  exit 1
}
if grep -E 'SUBSYSTEM=="input"' "$rule" | grep -vq "idVendor}==\"${mouse%%:*}\", ATTRS{idProduct}==\"${mouse##*:}\""; then
  echo "the udev rule opens input nodes of other devices" >&2
  exit 1
fi

help=$("$prefix/bin/orvikctl" --help)
for command in list show apply export macros hex skin picture caps; do
  grep -qw "$command" <<<"$help" || { echo "orvikctl --help does not mention $command" >&2; exit 1; }
done
# The installed orvikctl finds its desktop helper through the installed
# layout (this prefix is not the one it was configured for).
"$prefix/bin/orvikctl" --json picture "$prefix/share/orvik-mouse/skins/ScrollBar.bmp" | grep -q '"sha256"' || {
  echo "the installed orvikctl cannot run libexec/orvik-mouse/orvikctl-desktop" >&2
  exit 1
}
echo "install layout complete under a temporary prefix"
