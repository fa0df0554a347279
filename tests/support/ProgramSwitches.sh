#!/usr/bin/env bash
# The command line of every program as a user types it: --help and --version print and end,
# another word with two dashes ends with status 2, and a component without a switch it knows
# opens no window but lists its switches on standard error (status 2).
# Usage: ProgramSwitches.sh BIN_FOLDER VERSION
set -u
bin="$1"
version="$2"
export QT_QPA_PLATFORM=offscreen
TALLIX_HOME="$(mktemp -d)"
export TALLIX_HOME
trap 'rm -rf "$TALLIX_HOME"' EXIT
failed=0

# run PROGRAM ARGS...: sets rc, out and err; a program still running after 20 s opened a window.
run() {
  local o e
  o="$(mktemp)"
  e="$(mktemp)"
  timeout 20 "$bin/$1" "${@:2}" >"$o" 2>"$e" </dev/null
  rc=$?
  out="$(cat "$o")"
  err="$(cat "$e")"
  rm -f "$o" "$e"
}

expect() {  # expect WHAT RC WANTED_RC TEXT PART
  if [ "$2" != "$3" ] || [[ "$4" != *"$5"* ]]; then
    echo "FAIL: $1: exit status $2 (wanted $3), output: $4" >&2
    failed=1
  fi
}

programs=(tallixp fracto mathtools solver rozovez quickcalc gridpad inspector randomizer benchmark sampleplug)
for p in "${programs[@]}"; do
  [ -x "$bin/$p" ] || { echo "FAIL: $bin/$p is not built" >&2; failed=1; continue; }
  run "$p" --help
  expect "$p --help" "$rc" 0 "$out" "  --version"
  expect "$p --help (usage)" "$rc" 0 "$out" "Usage: $p"
  run "$p" --version
  expect "$p --version" "$rc" 0 "$out" "$p (Tallix) $version"
  run "$p" --no-such-switch
  expect "$p --no-such-switch" "$rc" 2 "$err" "unknown switch --no-such-switch"
  [ -z "$out" ] || { echo "FAIL: $p --no-such-switch printed on standard output: $out" >&2; failed=1; }
done

# The components that need a switch.
for line in "fracto" "fracto /x" "mathtools" "mathtools /t" "solver" "solver /c"; do
  read -r -a cmd <<<"$line"
  run "${cmd[@]}"
  expect "$line" "$rc" 2 "$err" "Usage: ${cmd[0]} SWITCH"
  expect "$line (switches)" "$rc" 2 "$err" "  --help"
done
exit $failed
