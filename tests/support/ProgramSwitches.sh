#!/usr/bin/env bash
# The command line of every program as a user types it, in one table: --help and --version print
# on standard output and end with status 0, another word with two dashes ends with status 2 and is
# named on standard error, a component without a switch it knows lists its switches on standard
# error (status 2), and a program that takes no arguments refuses any. Each runs where no window
# can open (no display, Qt's X11 platform): a program that made its window would fail there.
# --version names the suite's version and the package version the build took from the tree's history.
# Usage: ProgramSwitches.sh BIN_FOLDER VERSION PACKAGE_VERSION_FILE
set -u
bin="$1"
version="$2"
package="$(cat "$3")"
TALLIX_HOME="$(mktemp -d)"
export TALLIX_HOME
trap 'rm -rf "$TALLIX_HOME"' EXIT
failed=0
[[ "$package" == "$version"* ]] || { echo "FAIL: the package version $package does not begin with $version" >&2; failed=1; }

# program | arguments | exit status | out or err: the stream that holds the text, the other empty | text
cases="
tallixp     | --help           | 0 | out | Usage: tallixp [--help | --version | --component NAME [ARGS] | FILE]
tallixp     | --help           | 0 | out |   --version
tallixp     | --version        | 0 | out | tallixp (Tallix) $version (package $package)
tallixp     | --no-such-switch | 2 | err | tallixp: unknown switch --no-such-switch
tallixp     | --component quickcalc --help | 0 | out | Usage: quickcalc
tallixp     | --component fracto --version | 0 | out | fracto (Tallix) $version (package $package)
tallixp     | --component      | 2 | err | tallixp: --component needs the name of a component program
tallixp     | --component nosuch | 2 | err | tallixp: no component program nosuch in $bin
tallixp     | --component ../bin/solver | 2 | err | tallixp: no component program ../bin/solver
tallixp     | --component tallixp | 2 | err | tallixp: no component program tallixp
skinforge   | --help           | 0 | out | Usage: skinforge [--help | --version]
skinforge   | --version        | 0 | out | skinforge (Tallix) $version (package $package)
skinforge   | --no-such-switch | 2 | err | skinforge: unknown switch --no-such-switch
fracto      | --help           | 0 | out |   /gs
fracto      | --version        | 0 | out | fracto (Tallix) $version (package $package)
fracto      | --no-such-switch | 2 | err | fracto: unknown switch --no-such-switch
fracto      |                  | 2 | err | Usage: fracto SWITCH
fracto      | /x               | 2 | err | Usage: fracto SWITCH
mathtools   | --help           | 0 | out |   /x [FILE]
mathtools   | --version        | 0 | out | mathtools (Tallix) $version (package $package)
mathtools   | --no-such-switch | 2 | err | mathtools: unknown switch --no-such-switch
mathtools   |                  | 2 | err | Usage: mathtools SWITCH
mathtools   | /t               | 2 | err |   --help
solver      | --help           | 0 | out |   /x [DOCUMENT.tsc]
solver      | --version        | 0 | out | solver (Tallix) $version (package $package)
solver      | --no-such-switch | 2 | err | solver: unknown switch --no-such-switch
solver      |                  | 2 | err | Usage: solver SWITCH
solver      | /c               | 2 | err |   --help
rozovez     | --help           | 0 | out | Usage: rozovez [DOCUMENT.gdt]
rozovez     | --version        | 0 | out | rozovez (Tallix) $version (package $package)
rozovez     | --no-such-switch | 2 | err | rozovez: unknown switch --no-such-switch
quickcalc   | --help           | 0 | out | Usage: quickcalc
quickcalc   | --version        | 0 | out | quickcalc (Tallix) $version (package $package)
quickcalc   | --no-such-switch | 2 | err | quickcalc: unknown switch --no-such-switch
gridpad     | --help           | 0 | out | Usage: gridpad
gridpad     | --version        | 0 | out | gridpad (Tallix) $version (package $package)
gridpad     | --no-such-switch | 2 | err | gridpad: unknown switch --no-such-switch
inspector   | --help           | 0 | out | Usage: inspector
inspector   | --version        | 0 | out | inspector (Tallix) $version (package $package)
inspector   | --no-such-switch | 2 | err | inspector: unknown switch --no-such-switch
randomizer  | --help           | 0 | out | Usage: randomizer
randomizer  | --version        | 0 | out | randomizer (Tallix) $version (package $package)
randomizer  | --no-such-switch | 2 | err | randomizer: unknown switch --no-such-switch
setwiper    | --help           | 0 | out | Usage: setwiper
setwiper    | --version        | 0 | out | setwiper (Tallix) $version (package $package)
setwiper    | --no-such-switch | 2 | err | setwiper: unknown switch --no-such-switch
setwiper    | -h               | 2 | err | setwiper: unknown argument -h
setwiper    | /?               | 2 | err | setwiper: unknown argument /?
benchmark   | --help           | 0 | out | Usage: benchmark
benchmark   | --version        | 0 | out | benchmark (Tallix) $version (package $package)
benchmark   | --no-such-switch | 2 | err | benchmark: unknown switch --no-such-switch
sampleplug  | --help           | 0 | out | Usage: sampleplug
sampleplug  | --version        | 0 | out | sampleplug (Tallix) $version (package $package)
sampleplug  | --no-such-switch | 2 | err | sampleplug: unknown switch --no-such-switch
numcache    | --help           | 0 | out | Usage: numcache N
numcache    | --version        | 0 | out | numcache (Tallix) $version (package $package)
numcache    | --no-such-switch | 2 | err | numcache: unknown switch --no-such-switch
"

o="$TALLIX_HOME/stdout" e="$TALLIX_HOME/stderr"
printf '%-10s %-17s %-6s %s\n' program arguments status "what it printed (first line)"
while IFS='|' read -r program args status stream text; do
  program="$(echo "$program" | xargs)"
  [ -n "$program" ] || continue
  read -r -a argv <<<"$args"
  status="$(echo "$status" | xargs)"
  stream="$(echo "$stream" | xargs)"
  text="${text# }"
  if [ ! -x "$bin/$program" ]; then
    echo "FAIL: $bin/$program is not built" >&2
    failed=1
    continue
  fi
  # No display and the X11 platform: a window could not open, so a program that tries fails.
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/$program" "${argv[@]}" >"$o" 2>"$e" </dev/null
  rc=$?
  if [ "$stream" = out ]; then wanted="$o" other="$e"; else wanted="$e" other="$o"; fi
  printf '%-10s %-17s %-6s %s\n' "$program" "${argv[*]:-(none)}" "$rc" "$(head -1 "$wanted")"
  what="$program ${argv[*]}"
  [ "$rc" = "$status" ] || { echo "FAIL: $what: exit status $rc (wanted $status); $(cat "$o" "$e")" >&2; failed=1; }
  grep -qF -- "$text" "$wanted" || { echo "FAIL: $what: no \"$text\" on standard $stream: $(cat "$wanted")" >&2; failed=1; }
  [ -s "$other" ] && { echo "FAIL: $what: printed on the other stream: $(cat "$other")" >&2; failed=1; }
done <<<"$cases"
exit $failed
