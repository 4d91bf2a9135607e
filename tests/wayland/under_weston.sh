#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Runs a program as a native Wayland client of a private headless Weston.
set -euo pipefail
source "$(dirname "$0")/../support/private_display.sh"
socket=bitmill-test
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$work/$socket" ] && break
  sleep 0.1
done
[ -S "$work/$socket" ] || { echo "under_weston: weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket
QT_QPA_PLATFORM=wayland "$@"
