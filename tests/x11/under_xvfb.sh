#!/usr/bin/env bash
# Runs a test program on a private X server (Xvfb) with no window manager and no compositing
# manager. The program finds the server's framebuffer file in BITMILL_TEST_FRAMEBUFFER.
set -euo pipefail
dir=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# The server picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -fbdir "$dir" 3>"$dir/display" \
  >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { echo "under_xvfb: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$dir/display")" QT_QPA_PLATFORM=xcb \
  BITMILL_TEST_FRAMEBUFFER="$dir/Xvfb_screen0" "$@"
