#!/usr/bin/env bash
# Runs a program as a native Wayland client of a private headless Weston.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston=
cleanup() {
  [ -n "$weston" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
socket=bitmill-test
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "under_weston: weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket
QT_QPA_PLATFORM=wayland "$@"
