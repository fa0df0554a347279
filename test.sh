#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "$0")/scripts.inc.sh"
tallix_install
tallix_build -DTALLIX_BUILD_TESTS=ON -DTALLIX_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd "$TALLIX_BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
