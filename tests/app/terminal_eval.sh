#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# bitmill64 --eval from a terminal without any display server: the readings as lines and as JSON,
# errors with their column on standard error and exit code 2, --help, --version, wrong options.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export BITMILL_STATE_DIR=$work/state

fail() {
  echo "terminal_eval: $*" >&2
  exit 1
}
# check CODE ARGUMENT...: runs the program, which must end with CODE; its output is in $work.
check() {
  local want=$1
  shift
  timeout 10 "$program" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$want" ] || fail "$* ended with $got, not $want: $(cat "$work/err")"
}

check 0 --eval '(A << 4) | 0x0F' --a 0x12
grep -qx 'Unsigned decimal: 303' "$work/out" || fail "no decimal line: $(cat "$work/out")"
grep -qx 'Unsigned hexadecimal: 0x0000_0000_0000_012F' "$work/out" || fail "no hexadecimal line"
grep -qx 'Signed 8-bit: 47' "$work/out" || fail "no signed line"
grep -qx 'Set bits at: 8, 5, 3-0' "$work/out" || fail "no bit ranges"
[ "$(wc -l <"$work/out")" -ge 30 ] || fail "fewer lines than the Inspector has"
[ -s "$work/err" ] && fail "a value said something on standard error: $(cat "$work/err")"
[ -e "$work/state" ] && fail "--eval wrote a kept state"

check 0 --eval 'B * 3 + 7' --b 5 --format=json
python3 -c '
import json, sys
o = json.load(open(sys.argv[1]))
assert o["Unsigned decimal"] == "22", o
assert o["Characters, little-endian"] == "\\x16\\0\\0\\0\\0\\0\\0\\0", o
' "$work/out" || fail "the JSON is wrong: $(cat "$work/out")"

check 0 --eval 'C' --a 0xF0 --b 0x3C --op xor
grep -qx 'Unsigned decimal: 204' "$work/out" || fail "C is not A XOR B"
check 0 --eval '-1 >> 60'
grep -qx 'Unsigned decimal: 15' "$work/out" || fail "-1 >> 60 is not 15"
check 0 --eval '0xFFFFFFFFFFFFFFFF * 8'
grep -q 'wrapped: the exact result needs 67 bits' "$work/err" || fail "no wrap note"

check 2 --eval '1 + 2 )'
grep -q "unexpected ')' at column 7" "$work/err" || fail "no column: $(cat "$work/err")"
[ -s "$work/out" ] && fail "an error printed readings"
check 2 --eval '1 + 2 / 0'
grep -q 'division by zero at column 9' "$work/err" || fail "no division error"
check 2 --eval 'A' --a 12,34
grep -q -- '--a' "$work/err" || fail "a wrong --a is not named"
check 2 --eval 'A' --op nand
check 2 --eval 'A' --format=xml
check 2 --no-such-option
grep -qi 'unknown option' "$work/err" || fail "an unknown option is not named"
check 2 --eval

check 0 --help
grep -q -- '--eval' "$work/out" || fail "--help does not name --eval"
check 0 --version
grep -qx 'bitmill64 [0-9.]*' "$work/out" || fail "--version says: $(cat "$work/out")"
exit 0
