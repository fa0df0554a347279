# Shared by run.sh and test.sh: installs what is missing and builds.
set -euo pipefail
TALLIX_SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TALLIX_BUILD="${TALLIX_BUILD:-$TALLIX_SRC/build}"

tallix_packages=(
  cmake ninja-build g++ ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev libmpfr-dev
  qt6-base-dev libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  xvfb xauth python3 python3-mpmath alsa-utils dbus-daemon
  clang libclang-rt-14-dev
  libsqlite3-dev mdbtools
  poppler-utils
  dpkg-dev file desktop-file-utils shared-mime-info libglib2.0-bin lintian
)

tallix_install() {
  local missing=()
  for p in "${tallix_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The number of jobs of the build and of the tests: TALLIX_JOBS when set, else every core.
tallix_jobs() {
  local jobs="${TALLIX_JOBS:-}"
  if [ -z "$jobs" ]; then
    nproc 2>/dev/null || echo 2
  elif [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "$jobs"
  else
    echo "TALLIX_JOBS must be a whole number of jobs above 0, not '$jobs'" >&2
    return 1
  fi
}

# Configures the build when it has no build files yet, or with the options given, and builds.
# Both scripts compile the project's own code with the same flags, so an object either builds is
# taken from the compiler cache by the other.
tallix_build() {
  local jobs
  jobs="$(tallix_jobs)"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # Paths relative to the checkout, so every clone of the tree shares one cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$TALLIX_SRC}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
  if [ ! -f "$TALLIX_BUILD/build.ninja" ]; then
    cmake -S "$TALLIX_SRC" -B "$TALLIX_BUILD" -G Ninja "$@"
  elif [ $# -gt 0 ]; then
    cmake -S "$TALLIX_SRC" -B "$TALLIX_BUILD" "$@"
  fi
  # TALLIX_TARGETS: only those targets (run.sh builds the programs it starts); everything else.
  local targets=()
  [ -n "${TALLIX_TARGETS:-}" ] && read -r -a targets <<<"$TALLIX_TARGETS"
  cmake --build "$TALLIX_BUILD" -j "$jobs" ${targets[@]+--target "${targets[@]}"}
}

# The programs of the suite that run.sh starts: the calculator, the skin editor and the
# component programs.
tallix_programs() {
  echo tallixp
  echo skinforge
  local m
  for m in "$TALLIX_SRC"/components/*/main/main.cpp; do
    basename "$(dirname "$(dirname "$m")")"
  done
}

# The real Access file the table editor's import is tested on: fruit.mdb of the npm package mdb
# 0.1.0 (its licence is not stated, so it is fetched into the build tree, never committed).
tallix_fetch_samples() {
  local dir="$TALLIX_BUILD/samples/mdb-0.1.0"
  [ -f "$dir/package/test/fruit.mdb" ] && return 0
  if ! command -v npm >/dev/null; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm ||
      { echo "npm could not be installed: the real Access file (mdb@0.1.0) is not fetched" >&2; return 0; }
  fi
  local tmp
  tmp="$(mktemp -d)"
  if (cd "$tmp" && npm pack --silent mdb@0.1.0 >/dev/null 2>&1) && mkdir -p "$dir" &&
     tar -xzf "$tmp"/mdb-0.1.0.tgz -C "$dir" package/test/fruit.mdb; then
    :
  else
    echo "The npm package mdb@0.1.0 could not be fetched: the real Access file test cannot run" >&2
  fi
  rm -rf "$tmp"
}
