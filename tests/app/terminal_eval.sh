#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# bitmill64 --eval from a terminal without any display server: the readings as lines and as JSON,
# errors with their column on standard error and exit code 2, --help, --version, wrong options;
# a value's fields in a built-in layout and in one of the user's files, and --list-layouts.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export BITMILL_STATE_DIR=$work/state
export XDG_CONFIG_HOME=$work/config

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

# Layouts: the built-ins, the user's files, and their errors.
check 0 --list-layouts
grep -qx 'x86 RFLAGS' "$work/out" || fail "--list-layouts has no x86 RFLAGS: $(cat "$work/out")"
grep -qx 'RISC-V I-type' "$work/out" || fail "--list-layouts has no RISC-V I-type"
[ -s "$work/err" ] && fail "--list-layouts said something on standard error: $(cat "$work/err")"
check 0 --layout 'RISC-V I-type' --eval 0xff010093  # addi x1, x2, -16
grep -qx 'imm = -16' "$work/out" || fail "addi x1, x2, -16 has no imm -16: $(cat "$work/out")"
grep -qx 'rs1 = 2 (sp)' "$work/out" || fail "addi x1, x2, -16 has no rs1 2"
grep -qx 'opcode = 19 (OP-IMM)' "$work/out" || fail "addi x1, x2, -16 is not OP-IMM"
check 0 --layout 'x86 rflags' --eval 'A | 0x40' --a 0x202
[ "$(cat "$work/out")" = "$(printf 'CF = 0\nPF = 0\nAF = 0\nZF = 1\nSF = 0\nTF = 0\nIF = 1\nDF = 0\nOF = 0\nIOPL = 0\nNT = 0\nRF = 0\nVM = 0\nAC = 0\nVIF = 0\nVIP = 0\nID = 0')" ] ||
  fail "RFLAGS of A | 0x40 read: $(cat "$work/out")"

layouts=$work/config/bitmill64/layouts
mkdir -p "$layouts"
cat >"$layouts/dma.toml" <<'TOML'
[[layout]]
name = "My DMA control"
width = 32
  [[layout.field]]
  name = "MODE"
  bits = "6:4"
  values = { 0 = "Off", 2 = "Single_MATCH" }
  [[layout.field]]
  name = "EN"
  bits = 0
TOML
printf '[[layout]]\nname = "Broken"\nwidth = 99\n' >"$layouts/broken.toml"
check 0 --layout 'My DMA control' --eval 0x21
[ "$(cat "$work/out")" = "$(printf 'MODE = 2 (Single_MATCH)\nEN = 1')" ] ||
  fail "the user's layout read: $(cat "$work/out")"
grep -q "broken.toml:3: layout 'Broken': 'width' must be 8 to 64" "$work/err" ||
  fail "a broken layout file is not named with its line: $(cat "$work/err")"
check 0 --list-layouts
grep -qx 'My DMA control' "$work/out" || fail "--list-layouts has not the user's layout"
grep -qx 'Broken' "$work/out" && fail "--list-layouts has a layout of a broken file"
grep -q 'broken.toml:3' "$work/err" || fail "--list-layouts does not warn of a broken file"
check 2 --layout 'Broken' --eval 1
grep -q "no layout is named 'Broken'" "$work/err" || fail "no error for a missing layout"
grep -q -- '--list-layouts' "$work/err" || fail "a missing layout's error does not hint at --list-layouts"
[ -s "$work/out" ] && fail "a missing layout printed fields"
check 2 --layout 'My DMA control'
check 2 --layout 'My DMA control' --eval '1 +'
check 2 --layout 'My DMA control' --eval 1 --format=json
check 2 --list-layouts --eval 1
check 2 --list-layouts "$work/missing.svd"
grep -q 'missing.svd' "$work/err" || fail "an SVD file that cannot be read is not named"
check 2 --layout "$work/missing.svd:TIMER0.CR" --eval 1
grep -q 'missing.svd' "$work/err" || fail "--layout of an SVD file that cannot be read: $(cat "$work/err")"
[ -e "$work/state" ] && fail "the layouts wrote a kept state"

check 0 --help
grep -q -- '--eval' "$work/out" || fail "--help does not name --eval"
grep -q -- '--layout' "$work/out" || fail "--help does not name --layout"
grep -q -- '--list-layouts' "$work/out" || fail "--help does not name --list-layouts"
check 0 --version
grep -qx 'bitmill64 [0-9.]*' "$work/out" || fail "--version says: $(cat "$work/out")"
exit 0
