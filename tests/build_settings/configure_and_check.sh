#!/usr/bin/env bash
# Configures the project with a home page that holds "&" and no trailing slash, and checks that
# the metadata it generates is well-formed and derives the screenshot's address as for "/".
set -euo pipefail
source_dir=$1
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$source_dir" -B "$build" -G Ninja -DBITMILL_BUILD_TESTS=OFF \
  "-DBITMILL_HOMEPAGE=https://example.org/app?a=1&b=2" >/dev/null
metainfo="$build/dist/org.bitmill.Bitmill64.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null
grep -q '<url type="homepage">https://example.org/app?a=1&amp;b=2</url>' "$metainfo"
grep -q '>https://example.org/app/screenshot.png</image>' "$metainfo"
grep -q 'kHomePage = "https://example.org/app?a=1&b=2"' "$build/res/include/res/build_settings.h"
echo "the generated files hold the home page escaped, and the screenshot's address derived"
