#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the platform layer and its tests for 64-bit Windows with
# mingw-w64 and runs the tests under wine in a private, throw-away prefix.
# The prefix's wineserver is stopped and the prefix removed afterwards, also
# when the tests fail, so nothing is left running.
#
# Usage: scripts/test-windows.sh [build directory, default build-win]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

cmake -S . -B "$build" -G Ninja --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DNAMOREX_PLATFORM_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAMOREX_WERROR=ON
cmake --build "$build" -j "$(nproc)"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/namorex-wine.XXXXXX")
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
# No debug output, no Mono or Gecko installers (they would download), no menu entries;
# local time is UTC, as the time tests expect. Wine turns Windows names into
# Unix ones in the locale's character set: without a UTF-8 locale (a bare CI
# environment) a name such as "é.txt" cannot be made at all.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" TZ=UTC
export LC_ALL=C.UTF-8
log=$build/tst_platform.log
status=0
"$wine" "$build/tests/platform/tst_platform.exe" --no-colors=true >"$log" 2>&1 || status=$?
# Wine's notes about setting up the new prefix are left out.
tr -d '\r' <"$log" | grep -v -F -e 'wine: created the configuration directory' \
  -e 'wine: configuration in' -e 'syswow64\\rundll32.exe' || true
exit "$status"
