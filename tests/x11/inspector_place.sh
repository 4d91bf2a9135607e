#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Where the Inspector opens under a window manager (Openbox, which centres the calculator) on
# screens of 1024 x 768, 1280 x 800 and 1920 x 1200: its frame wholly on the screen, and beside
# the calculator, not over it, where the screen has room for that (at 1920 x 1200).
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/private_display.sh"
fail() {
  echo "inspector_place: $*" >&2
  exit 1
}
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
shown() { [ -n "$(window_named "$1")" ]; }
# The window's frame as "left top right bottom", the last pixels included.
frame_of() {
  local x y w h extents
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  echo "$((x - left)) $((y - top)) $((x + w + right - 1)) $((y + h + bottom - 1))"
}

for screen in 1024x768 1280x800 1920x1200; do
  width=${screen%x*} height=${screen#*x}
  start_xvfb -screen 0 "${screen}x24"
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "$screen: the window manager did not start"
  QT_QPA_PLATFORM=xcb "$program" &
  app=$!
  wait_for 10 shown "The Vantor Bitmill 64" || fail "$screen: no window appeared"
  main=$(window_named "The Vantor Bitmill 64")
  xdotool key --window "$main" --clearmodifiers ctrl+i
  wait_for 5 shown "Inspector" || fail "$screen: Ctrl+I opened no Inspector"
  sleep 1  # framed, and moved where its frame fits
  read -r l t r b <<<"$(frame_of "$(window_named Inspector)")"
  read -r ml mt mr mb <<<"$(frame_of "$main")"
  echo "$screen: calculator $ml,$mt-$mr,$mb; Inspector $l,$t-$r,$b"
  ((l >= 0 && t >= 0 && r < width && b < height)) ||
    fail "$screen: the Inspector's frame $l,$t-$r,$b leaves the screen"
  if [ "$screen" = 1920x1200 ] && ((l <= mr && r >= ml && t <= mb && b >= mt)); then
    fail "$screen: the Inspector lies over the calculator, though the screen has room beside it"
  fi
  kill -TERM "$app"
  wait "$app" || fail "$screen: the program did not end with 0"
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
done
