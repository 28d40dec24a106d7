#!/usr/bin/env bash
# Installs a finished build folder into a temporary prefix, checks that every
# file a desktop install needs is there, and runs the installed orvikctl.
set -euo pipefail

build=${1:?usage: install_layout_test.sh BUILD_DIR}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvik-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/orvik-mouse
  bin/orvikctl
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
for program in orvik-mouse orvikctl; do
  [ -x "$prefix/bin/$program" ] || { echo "not executable: bin/$program" >&2; missing=1; }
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
for ids in '"12c9".*"1225"' '"062a".*"32ab"'; do
  grep -Eq "idVendor\}==$ids.*uaccess" "$prefix/lib/udev/rules.d/70-orvik-mouse.rules" || {
    echo "the udev rule lacks a uaccess line for $ids" >&2
    exit 1
  }
done

# The mouse's input event nodes, for the trophies: this mouse's only.
grep -Eq '^KERNEL=="event\*", SUBSYSTEM=="input", ATTRS\{idVendor\}=="12c9", ATTRS\{idProduct\}=="1225", TAG\+="uaccess"$' \
  "$prefix/lib/udev/rules.d/70-orvik-mouse.rules" || {
  echo "the udev rule does not open the mouse's own input nodes (and only those)" >&2
  exit 1
}
if grep -E 'SUBSYSTEM=="input"' "$prefix/lib/udev/rules.d/70-orvik-mouse.rules" | grep -vq 'idVendor}=="12c9", ATTRS{idProduct}=="1225"'; then
  echo "the udev rule opens input nodes of other devices" >&2
  exit 1
fi

help=$("$prefix/bin/orvikctl" --help)
for command in list show apply export macros hex skin picture caps; do
  grep -qw "$command" <<<"$help" || { echo "orvikctl --help does not mention $command" >&2; exit 1; }
done
echo "install layout complete under a temporary prefix"
