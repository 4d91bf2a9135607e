#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Starts the program (offscreen unless QT_QPA_PLATFORM says otherwise), lets it open its window,
# asks it to end, and expects exit code 0.
set -u
program=$1
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "$program ended by itself with $?" >&2
  exit 1
fi
kill -TERM "$pid"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "$program did not end when asked" >&2
  exit 1
fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "$program ended with $code" >&2; exit 1; }
echo "$program started and ended cleanly"
