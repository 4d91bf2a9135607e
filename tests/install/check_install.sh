#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Installs the build into a fresh folder and checks what a desktop reads from it, then starts the
# installed program (offscreen) and asks it to end, as a session does when it closes.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/org.bitmill.Bitmill64.desktop
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/org.bitmill.Bitmill64.metainfo.xml
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.bitmill.Bitmill64.png"
  [ -s "$icon" ] || { echo "missing icon $icon" >&2; exit 1; }
done
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/org.bitmill.Bitmill64.svg" ||
  { echo "missing scalable icon" >&2; exit 1; }
[ -s "$prefix/share/man/man1/bitmill64.1" ] || { echo "missing manual page" >&2; exit 1; }
bash "$(dirname "$0")/start_and_end.sh" "$prefix/bin/bitmill64"
echo "installed files check out"
