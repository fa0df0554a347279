#!/usr/bin/env bash
# Installs what is missing, builds the program it starts and starts it: tallixp (with everything
# the suite installs: the component programs it starts from its menus, the helpers, the manual
# pages), or the program named first.
source "$(dirname "$0")/scripts.inc.sh"
program="${1:-tallixp}"
[ $# -gt 0 ] && shift
mapfile -t programs < <(tallix_programs)
known=""
for p in "${programs[@]}"; do [ "$p" = "$program" ] && known=1; done
if [ -z "$known" ]; then
  echo "run.sh: there is no program '$program'. The programs are:" >&2
  printf '  %s\n' "${programs[@]}" >&2
  exit 2
fi
if [ "$program" = tallixp ]; then
  # The whole suite as it installs: every program, the helpers, the manual pages and the
  # package's documents, so the README's install and package commands can follow.
  TALLIX_TARGETS="installable"
else
  TALLIX_TARGETS="$program"
fi
export TALLIX_TARGETS
tallix_install
tallix_build
exe="$TALLIX_BUILD/bin/$program"
if [ ! -x "$exe" ]; then
  echo "run.sh: the program '$program' was not built (its windows need Qt 6 Widgets)." >&2
  exit 1
fi
exec "$exe" "$@"
