#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The program as users start it keeps its state in its folder as it ends on SIGTERM, starts
# cleanly over a damaged file and moves it aside, and with --private reads and writes nothing.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BITMILL_STATE_DIR=$work/state QT_QPA_PLATFORM=offscreen

fail() {
  echo "kept_state: $*" >&2
  exit 1
}
# run [ARGUMENT...]: starts the program, ends it with SIGTERM a moment later; it must end with 0.
run() {
  "$program" "$@" 2>"$work/errors" &
  local app=$!
  sleep 1
  kill -TERM "$app"
  wait "$app" || fail "the program ended with $? on SIGTERM"
}

run
[ -f "$work/state/state.json" ] || fail "nothing was kept after SIGTERM"
grep -q '"format": "bitmill64 state"' "$work/state/state.json" || fail "the kept file is not the program's"

printf '{"format": "bitmill64 st' >"$work/state/state.json"
run --private
[ "$(cat "$work/state/state.json")" = '{"format": "bitmill64 st' ] ||
  fail "--private changed the kept file"
[ -z "$(ls "$work/state" | grep -v '^state.json$' || true)" ] || fail "--private moved the file"
! grep -q bitmill64: "$work/errors" || fail "--private read the file: $(cat "$work/errors")"

run
grep -q 'is damaged; moved to' "$work/errors" || fail "a damaged file was not said: $(cat "$work/errors")"
ls "$work/state"/state.json.*.unread >/dev/null 2>&1 || fail "the damaged file was not moved aside"
grep -q '"format": "bitmill64 state"' "$work/state/state.json" || fail "no good file was written after it"
echo "kept_state: kept on SIGTERM, a damaged file moved aside, nothing read or written with --private"
