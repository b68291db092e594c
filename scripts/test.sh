#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: every
# test, the core tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzz run of the channel text reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== build and test"
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV3_SANITIZE=ON -DQV3_GUI=OFF -DQV3_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" -L core

if [ -f fuzz/CMakeLists.txt ] && grep -q add_executable fuzz/CMakeLists.txt; then
  echo "== short fuzz run"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQV3_FUZZ=ON -DQV3_GUI=OFF -DQV3_TESTS=OFF -DQV3_BENCH=OFF >/dev/null
  cmake --build build-fuzz --parallel "$jobs"
  fuzz/run.sh build-fuzz 20
fi
echo "== all tests passed"
