#!/usr/bin/env bash
# Runs the libFuzzer harnesses of fuzz/, built with clang in build-fuzz/.
#   tools/fuzz.sh <harness> [seconds] [libFuzzer options...]
#                                       one harness for as long as asked (default 60 s); for example
#                                       -fork=1 -ignore_crashes=1 goes on after a finding
#   tools/fuzz.sh --all [seconds] [libFuzzer options...]
#                                       every harness, each for that long (default 20 s), as many at
#                                       once as there are cores (QUILLET_FUZZ_JOBS sets how many)
#   tools/fuzz.sh --list                the harnesses
#   tools/fuzz.sh --build               the whole clang build, test programs too (./test.sh --sanitize
#                                       runs their tests: one build serves both)
#   tools/fuzz.sh --can                 succeeds where clang and its sanitizer libraries are installed
# The clang build is build-asan/ (QUILLET_FUZZ_DIR names another); QUILLET_WERROR=ON builds it with
# warnings as errors. Inputs that find new paths collect in
# build-asan/corpus/<harness>/ (seeded from fuzz/corpus/<harness>/); a finding stops the run and is saved
# in build-asan/findings/<harness>/. An input worth keeping goes into fuzz/corpus/<harness>/, where the
# replay test (test_fuzz) runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${QUILLET_FUZZ_DIR:-build-asan}
harnesses=$(sed -n 's/^set(QF_HARNESSES \(.*\))$/\1/p' fuzz/CMakeLists.txt | tr ' ' '\n' | cut -d: -f1)

if [ "${1:-}" = "--list" ] || [ $# -eq 0 ]; then
  echo "$harnesses"
  exit 0
fi
if [ "$1" = "--can" ]; then
  command -v clang++ >/dev/null && compgen -G "$(clang++ -print-runtime-dir)/libclang_rt.fuzzer_no_main*.a" >/dev/null
  exit
fi

# Two runs started at once share the build folder: one builds at a time.
build() {
  mkdir -p "$dir"
  (
    flock 9
    # -O1 with line tables: quick to build, and findings still show file and line.
    # A folder left by the g++ sanitizer build of ./test.sh is made anew for clang.
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$dir/CMakeCache.txt"; then
      rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only -DNDEBUG" -DQUILLET_FUZZ=ON \
      "-DQUILLET_WERROR=${QUILLET_WERROR:-OFF}" >/dev/null
    cmake --build "$dir" -j "$(nproc)" ${1:+--target "$1"}
  ) 9>"$dir/.build.lock"
}

run() {
  local h=$1 secs=$2
  shift 2
  mkdir -p "$dir/corpus/$h" "$dir/findings/$h"
  # Inputs as long as the largest seed and a quarter more (4096 bytes at least): a shorter limit
  # would cut the real forms, the settings images and the workbooks short.
  local largest max_len
  largest=$(find "fuzz/corpus/$h" -type f ! -name 'LICENSE*' -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${largest:-0} + ${largest:-0} / 4 ))
  (( max_len < 4096 )) && max_len=4096
  local opts=(-max_total_time="$secs" -max_len="$max_len" -timeout=10 -malloc_limit_mb=512 -print_final_stats=1
              -artifact_prefix="$dir/findings/$h/")
  [ -f "fuzz/dict/$h.dict" ] && opts+=(-dict="fuzz/dict/$h.dict")
  opts+=("$@")
  echo "== fuzz_$h for ${secs} s"
  "$dir/bin/fuzz_$h" "${opts[@]}" "$dir/corpus/$h" "fuzz/corpus/$h"
}

if [ "$1" = "--build" ]; then
  build
elif [ "$1" = "--all" ]; then
  # Every harness runs; the status says whether any of them found something.
  secs=${2:-20}
  build fuzz_all
  # As many harnesses at once as the machine has cores (QUILLET_FUZZ_JOBS), each printing into its own
  # log, and the logs printed in turn once all are done.
  logs=$(mktemp -d)
  for h in $harnesses; do
    while (( $(jobs -rp | wc -l) >= ${QUILLET_FUZZ_JOBS:-$(nproc)} )); do wait -n || true; done
    { run "$h" "$secs" "${@:3}" >"$logs/$h.log" 2>&1 || touch "$logs/$h.found"; } &
  done
  wait
  found=()
  for h in $harnesses; do
    cat "$logs/$h.log"
    [ ! -f "$logs/$h.found" ] || found+=("$h")
  done
  rm -rf "$logs"
  if ((${#found[@]})); then
    echo "findings in: ${found[*]} (see $dir/findings/)" >&2
    exit 1
  fi
else
  h=$1
  grep -qx "$h" <<<"$harnesses" || { echo "no harness '$h'; tools/fuzz.sh --list" >&2; exit 2; }
  build "fuzz_$h"
  run "$h" "${2:-60}" "${@:3}"
fi
