#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Configures the project with a home page that holds "&" and no trailing slash, and checks that
# the metadata it generates is well-formed and derives the screenshot's address as for "/". Then
# configures it with addresses whose "??" would be trigraphs in a C++ string literal, and with the
# home page's scheme in capitals, and checks that the generated header compiles without a warning
# and holds them as they are, the scheme in lower case as the metadata has it too.
set -euo pipefail
source_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

build=$root/ampersand
cmake -S "$source_dir" -B "$build" -G Ninja -DBITMILL_BUILD_TESTS=OFF \
  "-DBITMILL_HOMEPAGE=https://example.org/app?a=1&b=2" >/dev/null
metainfo="$build/dist/org.bitmill.Bitmill64.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null
grep -q '<url type="homepage">https://example.org/app?a=1&amp;b=2</url>' "$metainfo"
grep -q '>https://example.org/app/screenshot.png</image>' "$metainfo"
grep -qF 'kHomePage = "https://example.org/app\?a=1&b=2"' "$build/res/include/res/build_settings.h"
echo "the generated files hold the home page escaped, and the screenshot's address derived"

# The header is compiled as the build compiles it, with trigraphs ignored (C++20) and with them
# replaced (as a compiler in an older mode would): neither warns, and both read the same text.
build=$root/trigraphs
mail='what??!@example.org'
home='https://a.example/??=x??/'
cmake -S "$source_dir" -B "$build" -G Ninja -DBITMILL_BUILD_TESTS=OFF \
  "-DBITMILL_FEEDBACK_ADDRESS=$mail" "-DBITMILL_HOMEPAGE=HTTPS${home#https}" >/dev/null
metainfo="$build/dist/org.bitmill.Bitmill64.metainfo.xml"
grep -qF "<url type=\"homepage\">$home</url>" "$metainfo"
grep -qF '>https://a.example/screenshot.png</image>' "$metainfo"
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
wanted=$(printf '%s\n' "$mail" "$home" a.example)
for trigraphs in ignored replaced; do
  flags=(-std=c++20 -Wall -Wextra -Wpedantic -Werror -Wtrigraphs)
  if [[ $trigraphs == replaced ]]; then flags+=(-trigraphs); fi
  "$cxx" "${flags[@]}" -I"$build/res/include" \
    "$source_dir/tests/build_settings/print_build_settings.cpp" -o "$root/print_build_settings"
  got=$("$root/print_build_settings")
  if [[ "$got" != "$wanted" ]]; then
    printf 'with trigraphs %s the header holds\n%s\ninstead of\n%s\n' "$trigraphs" "$got" \
      "$wanted" >&2
    exit 1
  fi
done
echo "the generated header holds \"??\" as it is, and compiles without a warning"
