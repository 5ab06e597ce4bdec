#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks that the code is formatted, builds
# everything with warnings as errors and runs every test; then runs every test
# again built with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each fuzz target for a few seconds;
# last, builds the platform layer for Windows and runs its tests under wine.
# Any failure, sanitizer report, fuzzer crash, hang or leak fails the run.
#
# NAMOREX_FUZZ_SECONDS sets the time per fuzz target (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=$(nproc)
root=$PWD
started=$SECONDS
step() { printf '\n=== %s (%d s so far)\n' "$1" $((SECONDS - started)); }

step "check the formatting"
# Every C++ file as the project's .clang-format lays it out.
find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror

step "build and test"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAMOREX_WERROR=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

step "build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks of the libraries we build on (Qt, fontconfig), never of our own code.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAMOREX_WERROR=ON \
  -DNAMOREX_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

step "build the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNAMOREX_WERROR=ON -DNAMOREX_SANITIZE=ON -DNAMOREX_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_targets

step "run each fuzz target for ${NAMOREX_FUZZ_SECONDS:-10} s"
# The starting corpus is copied, so that what the fuzzer adds stays in the build directory.
rm -rf build-fuzz/run
mkdir -p build-fuzz/run/findings
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  cp -r "$corpus" "build-fuzz/run/$target"
  log=build-fuzz/run/$target.log
  if build-fuzz/fuzz/fuzz_"$target" -max_total_time="${NAMOREX_FUZZ_SECONDS:-10}" -timeout=5 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/run/findings/$target-" \
    "build-fuzz/run/$target" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -m1 -o 'Done [0-9]* runs' "$log"), nothing found"
  else
    tail -n 60 "$log"
    echo "fuzz_$target found a fault; the input is in build-fuzz/run/findings/" >&2
    exit 1
  fi
done

step "build the platform layer for Windows (mingw-w64) and test it under wine"
bash scripts/test-windows.sh build-win

step "all tests passed"
