#!/usr/bin/env bash
# Starts the calculator on a private Xvfb with a private session bus and the accessibility bus,
# and reads and works the window as a screen reader does (read_tree.py).
set -euo pipefail
program=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# What a desktop session provides: a session bus, on which the accessibility bus starts.
dbus-run-session -- bash -c '
  "$1" &
  app=$!
  result=0
  /usr/bin/python3 "$2" || result=1
  kill -TERM $app
  wait $app || result=1
  exit $result
' bash "$program" "$(dirname "$0")/read_tree.py"
