#!/usr/bin/env bash
# Builds everything and runs every test program.
#   ./test.sh              build in build/ and run the tests
#   ./test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/:
#                          with clang (and its runtime libraries) the one clang build that also makes
#                          the fuzzing harnesses (tools/fuzz.sh), otherwise with g++
# QUILLET_DEBUG_INFO=OFF builds without debug information, in either build (CI does; see .ci/run).
# QUILLET_WERROR=ON makes every compiler warning an error, in both builds (CI does).
# QUILLET_PLAIN=ON builds the plain paths only, without the processor's vector instructions (CI's
# g++ run does, its sanitizer run takes the fast paths; runtime/Simd.h).
# QUILLET_BUILD_TYPE=T builds build/ as CMake's build type T (default RelWithDebInfo; CI takes Debug, which
# checks the internal contracts and builds quicker).
# QUILLET_JOBS=N runs N compiles and tests at once (default: every core this process may use).
# QUILLET_UNITY_BATCH=N compiles up to N files of a folder as one unit (default 8; CI takes whole folders,
# which costs less CPU in a clean build and more in a rebuild after one file changed).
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
      "-DQUILLET_WERROR=${QUILLET_WERROR:-OFF}" "-DQUILLET_DEBUG_INFO=${QUILLET_DEBUG_INFO:-ON}" \
      "-DQUILLET_PLAIN=${QUILLET_PLAIN:-OFF}" ${QUILLET_UNITY_BATCH:+"-DQUILLET_UNITY_BATCH=$QUILLET_UNITY_BATCH"} >/dev/null
    cmake --build "$dir" -j "$jobs"
  fi
else
  dir=build
  cmake -S . -B "$dir" -G Ninja "-DCMAKE_BUILD_TYPE=${QUILLET_BUILD_TYPE:-RelWithDebInfo}" "-DQUILLET_DEBUG_INFO=${QUILLET_DEBUG_INFO:-ON}" \
    "-DQUILLET_WERROR=${QUILLET_WERROR:-OFF}" "-DQUILLET_PLAIN=${QUILLET_PLAIN:-OFF}" \
    ${QUILLET_UNITY_BATCH:+"-DQUILLET_UNITY_BATCH=$QUILLET_UNITY_BATCH"} >/dev/null
  cmake --build "$dir" -j "$jobs"
fi
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
