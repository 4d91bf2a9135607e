#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Installs the Debian package with apt-get as a user would, checks the files a desktop reads,
# starts the installed program and asks it to end, then purges the package and expects none of
# its files to be left behind.
set -euo pipefail
package=$1
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$(realpath "$package")"
mapfile -t files < <(dpkg-query -L bitmill64)
desktop-file-validate /usr/share/applications/org.bitmill.Bitmill64.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.bitmill.Bitmill64.metainfo.xml
[ -s /usr/share/man/man1/bitmill64.1.gz ] || { echo "no manual page installed" >&2; exit 1; }
bash "$(dirname "$0")/start_and_end.sh" /usr/bin/bitmill64
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q bitmill64
left=()
for file in "${files[@]}"; do
  if [ -e "$file" ] && [ ! -d "$file" ]; then
    left+=("$file")
  fi
done
if [ ${#left[@]} -gt 0 ]; then
  echo "left behind after purge: ${left[*]}" >&2
  exit 1
fi
echo "installed, started, ended and removed without a trace"
