#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Under a limit of its address space (ulimit -v) Qt may not be able to start a thread, and
# painting must not wait for one. The program, with a report of its first paint linked in, starts
# under limits of 120 and 250 MB, offscreen and on a private Xvfb, at twice the scale too, and
# where no thread can start at all (each thread's stack, which the stack limit sizes, as large as
# the whole space); each time it must paint its window within five seconds and then end on
# SIGTERM with exit code 0 within a second.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/private_display.sh"

start_xvfb -screen 0 1024x768x24

failed=0
fail_case() {
  echo "paint_under_memory_limit: $*" >&2
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  # What the program said of itself, so that a failure says why.
  tail -n 20 "$work/errors" | sed 's/^/  program: /' >&2
  failed=1
  return 1
}
# A process that ended but was not waited for yet is a zombie.
ended() {
  local state
  state=$(ps -o stat= -p "$app" 2>/dev/null || true)
  [ -z "$state" ] || [ "${state:0:1}" = Z ]
}
painted() { grep -q '^first-paint-ns ' "$work/errors"; }

# paints PLATFORM SPACE_MB STACK_MB [VARIABLE=VALUE...]: see above.
paints() {
  local platform=$1 space=$2 stack=$3 code=0
  shift 3
  local what="$platform under $space MB, $stack MB a stack${*:+, $*}"
  (
    ulimit -S -s $((stack * 1024))
    ulimit -v $((space * 1024))
    exec env QT_QPA_PLATFORM="$platform" "$@" "$program"
  ) 2>"$work/errors" &
  app=$!
  pids+=($app)
  wait_for 5 painted || fail_case "$what: no first paint within five seconds" || return 0
  kill -TERM "$app"
  wait_for 1 ended || fail_case "$what: still running a second after SIGTERM" || return 0
  wait "$app" || code=$?
  [ "$code" -eq 0 ] || fail_case "$what: SIGTERM ended it with $code" || return 0
  echo "paint_under_memory_limit: $what: painted, and ended with 0"
}

paints offscreen 120 8
paints offscreen 250 8
paints xcb 120 8
paints xcb 250 8
paints offscreen 250 8 QT_SCALE_FACTOR=2
paints offscreen 250 250
exit "$failed"
