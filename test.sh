#!/usr/bin/env bash
# Builds everything and runs every test program.
#   ./test.sh              build in build/ and run the tests
#   ./test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/:
#                          with clang (and its runtime libraries) the one clang build that also makes
#                          the fuzzing harnesses (tools/fuzz.sh), otherwise with g++
# QUILLET_DEBUG_INFO=OFF builds build/ without debug information (CI does; see .ci/run).
# QUILLET_WERROR=ON makes every compiler warning an error, in both builds (CI does).
# QUILLET_JOBS=N runs N compiles and tests at once (default: every core this process may use).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
jobs=${QUILLET_JOBS:-$(nproc)}
if [ "${1:-}" = "--sanitize" ]; then
  if tools/fuzz.sh --can; then
    tools/fuzz.sh --build
    dir=${QUILLET_FUZZ_DIR:-build-asan}
  else
    dir=build-asan
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON -DQUILLET_BENCH=OFF \
      "-DQUILLET_WERROR=${QUILLET_WERROR:-OFF}" >/dev/null
    cmake --build "$dir" -j "$jobs"
  fi
else
  dir=build
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DQUILLET_DEBUG_INFO=${QUILLET_DEBUG_INFO:-ON}" \
    "-DQUILLET_WERROR=${QUILLET_WERROR:-OFF}" >/dev/null
  cmake --build "$dir" -j "$jobs"
fi
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
