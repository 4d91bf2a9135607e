#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Instructions from the program's start to its first frame, offscreen, counted by callgrind: the
# program (bench_calculator, or any program that links the first-paint report) ends right after
# that frame. The kept state is read from an empty private configuration directory, so that
# nothing of the user's own counts. Usage: instructions_to_first_frame.sh PROGRAM
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/config" "$out/state" "$out/runtime"
chmod 700 "$out/runtime"
BITMILL_STATE_DIR=$out/state XDG_CONFIG_HOME=$out/config XDG_STATE_HOME=$out/state XDG_RUNTIME_DIR=$out/runtime \
  BITMILL_EXIT_AT_FIRST_PAINT=1 QT_QPA_PLATFORM=offscreen \
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$program" >/dev/null 2>&1
echo "first frame: $(sed -n 's/^\(totals\|summary\): *//p' "$out/cg" | head -n 1) instructions"
