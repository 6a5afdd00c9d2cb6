#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Extra arguments go to ctest,
# for example: scripts/run-tests.sh -L data
# LUMORA_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize instead; LUMORA_FUZZ=1 builds the fuzz targets with
# clang into build-fuzz and runs them (the fuzz label, LUMORA_FUZZ_SECONDS
# each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build
flags=(-DCMAKE_BUILD_TYPE=Debug)
if [ "${LUMORA_SANITIZE:-0}" = 1 ]; then
  build=build-sanitize
  flags+=(-DLUMORA_SANITIZE=ON)
fi
if [ "${LUMORA_FUZZ:-0}" = 1 ]; then
  build=build-fuzz
  flags+=(-DLUMORA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DLUMORA_BUILD_TESTS=OFF -DLUMORA_BUILD_BENCH=OFF)
fi
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest -j "$jobs" --output-on-failure "$@"
