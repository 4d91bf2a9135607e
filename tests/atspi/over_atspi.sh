#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Starts the calculator on a private Xvfb with a private session bus and the accessibility bus,
# and reads and works the window as a screen reader does (read_tree.py).
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/private_display.sh"
start_xvfb -screen 0 1280x800x24
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# What a desktop session provides: a session bus, on which the accessibility bus starts. The bus
# and all it starts are a process group of their own, ended with the test however it ends: left
# behind, they would hold the test's output open until its timeout.
setsid dbus-run-session -- bash -c '
  "$1" &
  app=$!
  result=0
  /usr/bin/python3 "$2" || result=1
  kill -TERM $app
  wait $app || result=1
  exit $result
' bash "$program" "$(dirname "$0")/read_tree.py" &
session=$!
trap 'kill -TERM -- "-$session" 2>/dev/null || true; end_private_display' EXIT
wait "$session"
