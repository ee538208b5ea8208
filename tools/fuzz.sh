#!/usr/bin/env bash
# Runs the libFuzzer harnesses of fuzz/, built with clang in build-fuzz/.
#   tools/fuzz.sh <harness> [seconds] [libFuzzer options...]
#                                       one harness for as long as asked (default 60 s); for example
#                                       -fork=1 -ignore_crashes=1 goes on after a finding
#   tools/fuzz.sh --all [seconds] [libFuzzer options...]
#                                       every harness, each for that long (default 20 s), as many at
#                                       once as there are cores
#                                       (QUILLET_FUZZ_JOBS sets how many); then a table of each one's
#                                       inputs, their rate and its coverage; exits 1 on a finding, 3
#                                       when one of them is a leak. With QUILLET_FUZZ_MIN_RUNS=n a
#                                       harness that ran fewer inputs goes on for the rest (at most
#                                       four times the seconds more); one marked :slow in
#                                       fuzz/CMakeLists.txt runs until it has them, in one run
#   tools/fuzz.sh --list                the harnesses
#   tools/fuzz.sh --build               the whole clang build, test programs too (./test.sh --sanitize
#                                       runs their tests: one build serves both)
#   tools/fuzz.sh --can                 succeeds where clang and its sanitizer libraries are installed
# The clang build is build-asan/ (QUILLET_FUZZ_DIR names another); QUILLET_WERROR=ON builds it with
# warnings as errors, QUILLET_PLAIN=ON with the plain paths only (runtime/Simd.h). Inputs that find new paths collect in
# build-asan/corpus/<harness>/ (seeded from fuzz/corpus/<harness>/); a finding stops the run and is saved
# in build-asan/findings/<harness>/. An input worth keeping goes into fuzz/corpus/<harness>/, where the
# replay test (test_fuzz) runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${QUILLET_FUZZ_DIR:-build-asan}
entries=$(sed -n 's/^set(QF_HARNESSES \(.*\))$/\1/p' fuzz/CMakeLists.txt | tr ' ' '\n')
harnesses=$(cut -d: -f1 <<<"$entries")
# The harnesses marked :slow (fuzz/CMakeLists.txt): a few inputs a second.
slow=$(sed -n 's/:slow$//p' <<<"$entries")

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
    # -O1 with line tables: quick to build, and findings still show file and line. QUILLET_DEBUG_INFO=OFF
    # (CI) leaves the line tables out too, which saves a fifth of the compile time: a report then names
    # the functions only, and its input replays with lines in a build that has them.
    # A folder left by the g++ sanitizer build of ./test.sh is made anew for clang.
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$dir/CMakeCache.txt"; then
      rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only -DNDEBUG" -DQUILLET_FUZZ=ON \
      "-DQUILLET_WERROR=${QUILLET_WERROR:-OFF}" "-DQUILLET_DEBUG_INFO=${QUILLET_DEBUG_INFO:-ON}" \
      "-DQUILLET_PLAIN=${QUILLET_PLAIN:-OFF}" ${QUILLET_UNITY_BATCH:+"-DQUILLET_UNITY_BATCH=$QUILLET_UNITY_BATCH"} >/dev/null
    cmake --build "$dir" -j "${QUILLET_JOBS:-$(nproc)}" ${1:+--target "$1"}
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
  # The longest regexp seeds are texts of tens of thousands of characters that reach the runtime's
  # bounds on a call's work and result (test_fuzz replays them); mutations of a text that long spend
  # seconds on each input, so its inputs stay at 4096 bytes.
  [ "$h" = regexp ] && max_len=4096
  # -entropic=0: the entropic schedule keeps every feature seen fewer than 255 times in a list that it
  # searches for each feature of each input; a harness that runs a few hundred inputs never leaves
  # that state and spends half its time there (measured: commands, module_edit, analysis, options).
  # Without it the same time runs about twice the inputs, to the same coverage per input.
  local opts=(-max_total_time="$secs" -max_len="$max_len" -timeout=10 -malloc_limit_mb=512 -print_final_stats=1
              -entropic=0 -artifact_prefix="$dir/findings/$h/")
  [ -f "fuzz/dict/$h.dict" ] && opts+=(-dict="fuzz/dict/$h.dict")
  # A played session reads its steps a few bytes each; libFuzzer's length control lets inputs grow a
  # little every few thousand inputs, so in the few hundred a session harness runs its scripts would
  # stay a handful of steps long.
  case $h in commands | module_edit) opts+=(-len_control=0) ;; esac
  opts+=("$@")
  echo "== fuzz_$h for ${secs} s"
  # libFuzzer checks each input for leaks (-detect_leaks=1 is its default); what the system's libraries
  # keep till the end is not the project's leak, as in the tests.
  # The sanitizer keeps freed memory out of use until 256 MB more has been freed; a played session
  # frees tens of megabytes, so every input then runs on pages fresh from the system, and a quarter of
  # its time goes to their faults. 64 MB still spans the frees of several inputs.
  ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64} \
  LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp} \
    "$dir/bin/fuzz_$h" "${opts[@]}" "$dir/corpus/$h" "fuzz/corpus/$h"
}

if [ "$1" = "--build" ]; then
  build
elif [ "$1" = "--all" ]; then
  # Every harness runs; the status says whether any of them found something.
  secs=${2:-20}
  build fuzz_all
  # As many harnesses at once as the machine has cores (QUILLET_FUZZ_JOBS), each printing into its own
  # log, and the logs printed in turn once all are done. Each harness has `secs`; one that stops early
  # (at a -runs cap) leaves its time unused.
  slots=${QUILLET_FUZZ_JOBS:-$(nproc)}
  list=($harnesses)
  n=${#list[@]}
  logs=$(mktemp -d)
  for ((i = 0; i < n; i++)); do
    h=${list[i]}
    while (( $(jobs -rp | wc -l) >= slots )); do wait -n || true; done
    t=$secs
    {
      t0=$(date +%s)
      if [ -n "${QUILLET_FUZZ_MIN_RUNS:-}" ] && grep -qx "$h" <<<"$slow"; then
        # A slow harness runs until it has QUILLET_FUZZ_MIN_RUNS inputs, for at most its time and four
        # times the seconds asked, in one run.
        run "$h" $(( t + secs * 4 )) "${@:3}" -runs="$QUILLET_FUZZ_MIN_RUNS" >"$logs/$h.log" 2>&1 || touch "$logs/$h.found"
      else
        run "$h" "$t" "${@:3}" >"$logs/$h.log" 2>&1 || touch "$logs/$h.found"
      fi
      # A harness that ran fewer inputs than QUILLET_FUZZ_MIN_RUNS in its time goes on for the inputs it
      # lacks, for at most four times the seconds asked: a harness that has become slow without its
      # mark gets the time it needs, the quick ones stop at their cap as before.
      ran=$(awk '/^stat::number_of_executed_units:/ { r = $2 } END { print r + 0 }' "$logs/$h.log")
      if [ -n "${QUILLET_FUZZ_MIN_RUNS:-}" ] && (( ran < QUILLET_FUZZ_MIN_RUNS )) && [ ! -f "$logs/$h.found" ] \
         && ! grep -qx "$h" <<<"$slow"; then
        run "$h" $(( secs * 4 )) "${@:3}" -runs=$(( QUILLET_FUZZ_MIN_RUNS - ran )) >>"$logs/$h.log" 2>&1 || touch "$logs/$h.found"
      fi
      echo $(( $(date +%s) - t0 )) >"$logs/$h.secs"
    } &
  done
  wait
  found=()
  leaks=()
  for h in $harnesses; do
    cat "$logs/$h.log"
    [ ! -f "$logs/$h.found" ] || found+=("$h")
    ! grep -q "ERROR: LeakSanitizer" "$logs/$h.log" || leaks+=("$h")
  done
  # What each harness explored: the inputs it ran (a harness that reached few shows here), their rate,
  # and its coverage (edges, features, corpus) at the end, from libFuzzer's last status line and final
  # statistics.
  echo "== fuzzing: inputs and coverage of each harness"
  printf '%-12s %8s %7s %6s %7s %7s %6s %6s\n' harness inputs 'per s' cov ft corpus new secs
  for h in $harnesses; do
    awk -v h="$h" -v secs="$(cat "$logs/$h.secs" 2>/dev/null || echo -)" -v found="$([ -f "$logs/$h.found" ] && echo ' finding')" '
      /^#[0-9]+.* cov: / { last = substr($1, 2); for (i = 1; i <= NF; i++) { if ($i == "cov:") cov = $(i + 1); if ($i == "ft:") ft = $(i + 1); if ($i == "corp:") corp = $(i + 1) } }
      /^stat::number_of_executed_units:/ { runs += $2; done_runs += $2; last = "" }
      /^stat::new_units_added:/ { added += $2 }
      END {
        # A run cut short (a crash, a leak, a time-out) may end without its statistics: the inputs of
        # its last status line. A harness that went on for more inputs adds both runs.
        if (last != "") runs = done_runs + last
        if (runs != "" && secs > 0) rate = int(runs / secs)
        split(corp, c, "/")
        printf "%-12s %8s %7s %6s %7s %7s %6s %6s%s\n", h, runs == "" ? "-" : runs, rate == "" ? "-" : rate,
               cov == "" ? "-" : cov, ft == "" ? "-" : ft, c[1] == "" ? "-" : c[1], added == "" ? "-" : added, secs, found
      }' "$logs/$h.log"
  done
  rm -rf "$logs"
  if ((${#leaks[@]})); then
    echo "leaks in: ${leaks[*]} (see $dir/findings/)" >&2
    exit 3
  fi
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
