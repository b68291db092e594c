#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: every
# test, every test once more (the windows' tests included, on the offscreen
# platform) under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# short fuzz run of the channel text reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
passed=0
# Runs ctest with the given arguments and adds its tests to the count.
run_ctest() {
  ctest "$@" --output-on-failure --parallel "$jobs" | tee "$log"
  local n
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  passed=$((passed + ${n:-0}))
}

echo "== build and test"
scripts/build.sh
run_ctest --test-dir build

echo "== all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV3_SANITIZE=ON -DQV3_GUI=ON -DQV3_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest --test-dir build-asan

if [ -f fuzz/CMakeLists.txt ] && grep -q add_executable fuzz/CMakeLists.txt; then
  echo "== short fuzz run"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQV3_FUZZ=ON -DQV3_GUI=OFF -DQV3_TESTS=OFF -DQV3_BENCH=OFF >/dev/null
  cmake --build build-fuzz --parallel "$jobs"
  fuzz/run.sh build-fuzz 20
  passed=$((passed + 1))
fi
echo "== all tests passed"
echo "test suite: $passed passed, 0 failed"
