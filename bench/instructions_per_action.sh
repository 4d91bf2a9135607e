#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Instructions of one action of the real window, counted by callgrind inside the action function
# alone: the difference between 120 and 20 repetitions, divided by 100, so that start-up and the
# first action's warm-up fall out. Usage: instructions_per_action.sh BENCH_PROFILE_ACTIONS [ACTION...]
set -euo pipefail
program=$1
shift
actions=("$@")
[ ${#actions[@]} -gt 0 ] || actions=(key led tick not)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
  # The one function named Act; a bare '*Act*' would also take RefreshActiveRow,
  # isActiveWindow and the like.
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
    --toggle-collect='(anonymous?namespace)::Act(*' --callgrind-out-file="$out/cg" \
    "$program" "$1" "$2" >/dev/null 2>&1
  sed -n 's/^\(totals\|summary\): *//p' "$out/cg" | head -n 1
}
for action in "${actions[@]}"; do
  few=$(count "$action" 20)
  many=$(count "$action" 120)
  echo "$action: $(((many - few) / 100)) instructions"
done
