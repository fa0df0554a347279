#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "$0")/scripts.inc.sh"
jobs="$(tallix_jobs)"
tallix_install
# The fuzz targets' sanitizer build (clang, its own folder) runs beside the main build at the lowest
# priority, so it only takes the cores the main build and the tests leave idle; the replay below
# waits for it. Its own process group, so a failing step here ends it too.
TALLIX_FUZZ_JOBS="${TALLIX_FUZZ_JOBS:-$jobs}" TALLIX_FUZZ_BUILD_ONLY=1 setsid nice -n 19 "$TALLIX_SRC/tests/fuzz/run.sh" >/dev/null 2>&1 &
fuzz_build=$!
trap 'kill -- -$fuzz_build 2>/dev/null || true' EXIT
tallix_build -DTALLIX_BUILD_TESTS=ON -DTALLIX_BUILD_BENCH=ON -DTALLIX_WERROR=ON
tallix_fetch_samples
export QT_QPA_PLATFORM=offscreen
cd "$TALLIX_BUILD"
ctest --output-on-failure -j "$jobs" "$@"
# The fuzz targets over their seed corpora, the same inputs at every run (tests/fuzz/run.sh
# SECONDS fuzzes for as long as asked); skipped without clang.
cd "$TALLIX_SRC"
wait "$fuzz_build" || true
rc=0
tests/fuzz/run.sh 0 || rc=$?
[ "$rc" -eq 0 ] || [ "$rc" -eq 77 ]
