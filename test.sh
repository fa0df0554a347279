#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "$0")/scripts.inc.sh"
tallix_install
tallix_build -DTALLIX_BUILD_TESTS=ON -DTALLIX_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd "$TALLIX_BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
# The fuzz targets over their seed corpora, the same inputs at every run (tests/fuzz/run.sh
# SECONDS fuzzes for as long as asked); skipped without clang.
cd "$TALLIX_SRC"
rc=0
tests/fuzz/run.sh 0 || rc=$?
[ "$rc" -eq 0 ] || [ "$rc" -eq 77 ]
