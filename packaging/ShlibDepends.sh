#!/bin/sh
# ShlibDepends.sh PRIVATE_DIR FILE...: the Debian relations the given programs and libraries need,
# as one Depends list on standard output (dpkg-shlibdeps over just these files; libraries found in
# PRIVATE_DIR are the package's own).
set -eu
private=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: tallix\n\nPackage: tallix\nArchitecture: any\n' >"$work/debian/control"
cd "$work"
dpkg-shlibdeps -O -l"$private" "$@" 2>"$work/err" >"$work/out" || { cat "$work/err" >&2; exit 1; }
depends=$(sed -n 's/^shlibs:Depends=//p' "$work/out")
[ -n "$depends" ] || { cat "$work/err" >&2; echo "no relations found" >&2; exit 1; }
echo "$depends"
