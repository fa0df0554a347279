#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz and runs each one.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]   SECONDS per target (default 5; 0 replays the seeds
#                                             once); all targets unless named
#   TALLIX_FUZZ_BUILD_ONLY=1 tests/fuzz/run.sh    only builds them (test.sh, beside the main build)
# Seed corpora come from tests/fuzz/seeds, the seeds GeneratedSeeds.sh makes, the test fixtures
# and the shipped files; what a run finds new is kept in
# build-fuzz/corpus/<target>, crashes in build-fuzz/crashes/<target>. Exits 77 without clang.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
out="${TALLIX_FUZZ_BUILD:-$src/build-fuzz}"
seconds="${1:-5}"
shift || true
command -v clang++ >/dev/null || { echo "clang++ not found: fuzz targets skipped"; exit 77; }
all=(FuzzFormula FuzzNumberText FuzzScript FuzzXml FuzzLanguage FuzzHive FuzzHiveStore FuzzPanel FuzzSavedCalc FuzzScriptList)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$src}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ ! -f "$out/build.ninja" ]; then
  # Only the libraries the fuzz targets link are built (--target below), without the GUI, tests
  # and benchmarks; line tables alone are enough for the sanitizers' reports.
  CC=clang CXX=clang++ cmake -S "$src" -B "$out" -G Ninja -DTALLIX_FUZZ=ON -DTALLIX_BUILD_TESTS=OFF \
    -DTALLIX_BUILD_GUI=OFF -DTALLIX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-gline-tables-only >/dev/null
fi
if ! cmake --build "$out" -j "${TALLIX_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}" >"$out/build.log" 2>&1; then
  grep -E "error|Error" -A5 "$out/build.log" | head -n 60; exit 1
fi
[ -z "${TALLIX_FUZZ_BUILD_ONLY:-}" ] || exit 0

# The seeds too long to keep in the tree are made afresh at each run, the same bytes each time.
"$src/tests/fuzz/GeneratedSeeds.sh" "$out/generated-seeds"
seeds() {
  local f="$src/tests" r="$src/resources"
  ls "$src/tests/fuzz/seeds/${1%Store}/"* "$out/generated-seeds/$1/"* 2>/dev/null || true
  case "$1" in
    FuzzFormula) printf '%s\n' "$f/numcore/fixtures/formula_cases.txt" ;;
    FuzzNumberText) printf '%s\n' "$f/numcore/fixtures/sum_cases.txt" ;;
    FuzzScript) ls "$f/numcore/fixtures/script/"*.tds ;;
    FuzzXml) ls "$f/commonkit/fixtures/xml/"* ;;
    FuzzLanguage) ls "$r/Languages/"*.lng "$f/commonkit/fixtures/lang/"* ;;
    FuzzHive|FuzzHiveStore) ls "$r/"*.reg ;;
    FuzzPanel) ls "$r/Panels/"*.pnl ;;
    *) ;;
  esac
}

# The targets' data folders in memory where there is a tmpfs: a store's synced writes then cost
# no disk flush per input.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
run_one() {
  local t="$1" corpus="$out/corpus/$1" crashes="$out/crashes/$1"
  mkdir -p "$corpus" "$crashes"
  # Line-based seeds (one formula or number per line) become one file each; other files whole.
  if [ -z "$(ls -A "$corpus")" ]; then
    while IFS= read -r s; do
      [ -f "$s" ] || continue
      case "$t" in
        FuzzFormula|FuzzNumberText) head -n 400 "$s" | split -l 1 - "$corpus/seed-$(basename "$s")-" ;;
        *) cp "$s" "$corpus/" ;;
      esac
    done < <(seeds "$t")
  fi
  local result=0
  # SECONDS 0 replays the seed corpus once, the same inputs every time (what test.sh runs).
  local budget=(-max_total_time="$seconds")
  [ "$seconds" = 0 ] && budget=(-runs=0)
  "$out/bin/$t" "${budget[@]}" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" 2>"$out/$t.log" || result=1
  echo "== $t (${seconds}s): $(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$t.log" | tr -s ' ' | tr '\n' ' ')"
  if [ $result -ne 0 ]; then
    echo "$t FAILED: see $out/$t.log and $crashes"; tail -n 30 "$out/$t.log"
  fi
  return $result
}

# TALLIX_FUZZ_PARALLEL=1 runs the targets side by side.
status=0
if [ -n "${TALLIX_FUZZ_PARALLEL:-}" ]; then
  pids=()
  for t in "${targets[@]}"; do run_one "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for t in "${targets[@]}"; do run_one "$t" || status=1; done
fi
exit $status
