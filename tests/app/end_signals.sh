#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# An end signal (SIGTERM, SIGINT, SIGHUP) ends the program with exit code 0 from the first
# instruction of main on, also while the program is stuck before its event loop runs: on a session
# bus that never answers (Qt's accessibility bridge waits for it while the window is built), on an
# X server that never answers (the Qt application waits for it as it is made), and when the signal
# is already waiting as the program starts.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../support/private_display.sh"
fail() {
  echo "end_signals: $*" >&2
  exit 1
}
# A case that fails says so, ends the program for good and lets the next case run.
failed=0
fail_case() {
  echo "end_signals: $*" >&2
  kill -KILL "$app" 2>/dev/null || true
  failed=1
  return 1
}

# start_silent_server KIND FILE: a server that takes connections and never answers (see
# silent_server.py); its address goes to $address, and FILE gets a line for each connection.
start_silent_server() {
  python3 "$here/../support/silent_server.py" "$1" >"$2" &
  pids+=($!)
  wait_for 5 test -s "$2" || fail "the silent server did not start"
  address=$(head -n1 "$2")
}
connected() { grep -q '^connected$' "$1"; }

# A process that ended but was not waited for yet is a zombie.
ended() {
  local state
  state=$(ps -o stat= -p "$app" 2>/dev/null || true)
  [ -z "$state" ] || [ "${state:0:1}" = Z ]
}
# expect_ended WHAT SIGNAL SECONDS: the program ($app) ends within that many seconds, with 0.
expect_ended() {
  local code=0
  wait_for "$3" ended || fail_case "$1: the program still ran $3 s after SIG$2" || return 0
  wait "$app" || code=$?
  [ "$code" -eq 0 ] || fail_case "$1: SIG$2 ended the program with $code" || return 0
  echo "end_signals: $1: SIG$2 ended the program with 0"
}
# expect_end_when_stuck WHAT SIGNAL SERVER_FILE: the program has reached the silent server and
# still waits a second after its start; SIGNAL then ends it with 0 within a second.
expect_end_when_stuck() {
  sleep 1
  ! ended || fail_case "$1: the program ended before the signal" || return 0
  connected "$3" || fail_case "$1: the program never reached the server" || return 0
  kill "-$2" "$app"
  expect_ended "$1" "$2" 1
}

start_xvfb -screen 0 1024x768x24
no_bus=unix:path=$work/no-bus

start_silent_server "unix:$work/bus" "$work/bus.log"
DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=xcb "$program" &
app=$!
pids+=($app)
expect_end_when_stuck "a session bus that never answers" TERM "$work/bus.log"

start_silent_server x11 "$work/x11.log"
DISPLAY=$address DBUS_SESSION_BUS_ADDRESS=$no_bus QT_QPA_PLATFORM=xcb "$program" &
app=$!
pids+=($app)
expect_end_when_stuck "an X server that never answers" HUP "$work/x11.log"

# The signal is blocked and waiting as the program is started in place of python.
DBUS_SESSION_BUS_ADDRESS=$no_bus QT_QPA_PLATFORM=offscreen python3 -c '
import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGINT])
os.kill(os.getpid(), signal.SIGINT)
os.execv(sys.argv[1], sys.argv[1:])' "$program" &
app=$!
pids+=($app)
expect_ended "a signal waiting as the program starts" INT 2
exit "$failed"
