#!/bin/bash
# PackageTest.sh BUILD: builds the Debian package from the build and checks its file list and
# its relations.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $1, $6}' | sed 's|\./|/|' >"$work/list"

for f in /usr/bin/tallixp /usr/bin/rozovez /usr/bin/fracto /usr/lib/tallix/libplatform.so \
         /usr/lib/tallix/Plugins/sampleplug /usr/share/tallix/HKEY_LOCAL_MACHINE.reg \
         /usr/share/tallix/Languages/russian.lng /usr/share/tallix/Skins/VistaSkin/VistaSkin.tsk \
         /usr/share/applications/tallixp.desktop /usr/share/mime/packages/tallix.xml \
         /usr/share/icons/hicolor/256x256/apps/tallixp.png \
         /usr/share/icons/hicolor/48x48/mimetypes/application-x-tallix-numbers.png; do
    grep -q " $f$" "$work/list" || fail "$f is not in the package"
done
grep -E '^-..x.* /usr/share/' "$work/list" && fail "programs under /usr/share"
grep -E ' /usr/(lib|bin)/.*/?(test_|bench_|install_)' "$work/list" && fail "test programs in the package"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libc6 libsqlite3-0 qt6-qpa-plugins mdbtools; do
    [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *alsa-utils* ]] || fail "Recommends lacks alsa-utils"

[ $failures -eq 0 ]
