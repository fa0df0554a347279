#!/usr/bin/env bash
# Installs what is missing, builds, and starts tallixp (or the program named first).
source "$(dirname "$0")/scripts.inc.sh"
tallix_install
tallix_build
program="${1:-tallixp}"
[ $# -gt 0 ] && shift
exe="$TALLIX_BUILD/bin/$program"
if [ ! -x "$exe" ]; then
  echo "run.sh: the program '$program' is not built yet." >&2
  exit 1
fi
exec "$exe" "$@"
