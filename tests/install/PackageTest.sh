#!/bin/bash
# PackageTest.sh BUILD: builds the Debian package from the build and checks its version (the
# tree's history: a later commit gives a greater one, and the package installed over an older
# build in a dpkg root of its own replaces its files), its file list, the names it puts on the
# PATH, its manual pages and documents, its relations, and lintian's verdict (shown in full; an
# error fails the test). Before that, what the README's install and package
# commands need after ./run.sh: the target run.sh builds, "installable", builds every file they
# take, and a build that lacks them installs nothing and names what is missing first.
set -u
build=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every file the install takes is built by "installable" (./run.sh's build, without the tests).
ninja -C "$build" -t graph installable | sed -n 's/.*label="\([^"]*\)".*/\1/p' | sort -u >"$work/installable"
while read -r f; do
    grep -qxF "${f#"$build"/}" "$work/installable" || fail "the target installable does not build $f, which the install takes"
done <"$build/packaging/install-inputs.txt"
echo "The install takes $(wc -l <"$build/packaging/install-inputs.txt") built files; installable builds each"
grep -q '^ *TALLIX_TARGETS="installable"$' "$src/run.sh" || fail "./run.sh does not build the target installable"

# A build folder as ./run.sh configures it, nothing built yet: the install stops before it copies
# anything, and its first error names what is missing.
cmake -S "$src" -B "$work/fresh" -G Ninja >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --install "$work/fresh" --prefix "$work/partial" >"$work/partial.log" 2>&1
rc=$?
echo "cmake --install of a build with nothing built: exit status $rc"
[ $rc -ne 0 ] || fail "the install of a build with nothing built succeeded"
[ ! -e "$work/partial" ] || fail "the install of a build with nothing built installed $(find "$work/partial" | wc -l) files"
first=$(grep -m1 -A4 'CMake Error' "$work/partial.log")
[[ "$first" == *"Nothing was installed"* && "$first" == *"$work/fresh/bin/"* ]] ||
    { cat "$work/partial.log"; fail "the install's first error does not name what is missing"; }
rm -rf "$work/fresh"

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $1, $6}' | sed 's|\./|/|' >"$work/list"

# The version: the suite's, then the tree's commit count and last commit (as Debian writes a
# snapshot's), in the file name, the control file and the changelog; a commit more gives a greater
# version, a tree without history the suite's alone.
suite=$(sed -n 's/^project(Tallix VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
version_of() { cmake -DSOURCE="$1" -DVERSION="$suite" -P "$src/cmake/PackageVersion.cmake"; }
version=$(dpkg-deb -f "$deb" Version)
echo "Version: $version (the tree's: $(version_of "$src"))"
[ "$version" = "$(version_of "$src")" ] || fail "the package's version $version is not the tree's"
[ "$(basename "$deb")" = "tallix_${version}_amd64.deb" ] || fail "the package's file $(basename "$deb") does not name $version"
older=0
if git -C "$src" rev-parse -q --verify HEAD >/dev/null 2>&1; then
    head=$(git -C "$src" rev-parse HEAD)
    [ "$version" = "$suite+git$(git -C "$src" rev-list --count HEAD).${head:0:7}" ] ||
        fail "the version $version does not name the commit count and $head"
    git clone -q --shared --no-checkout "$src" "$work/clone"
    git -C "$work/clone" update-ref --no-deref HEAD "$head"
    [ "$(version_of "$work/clone")" = "$version" ] || fail "a clone of the tree gives $(version_of "$work/clone"), not $version"
    next=$(git -C "$work/clone" -c user.name=t -c user.email=t@t.invalid commit-tree "HEAD^{tree}" -p HEAD -m next)
    git -C "$work/clone" update-ref --no-deref HEAD "$next"
    later=$(version_of "$work/clone")
    echo "A commit more: $later"
    dpkg --compare-versions "$later" gt "$version" || fail "a commit more gives $later, not greater than $version"
    # The parent's version is the older build's below.
    git -C "$work/clone" update-ref --no-deref HEAD "$head"
    if git -C "$work/clone" rev-parse -q --verify HEAD^ >/dev/null; then
        git -C "$work/clone" update-ref --no-deref HEAD "$head^"
        older=$(version_of "$work/clone")
    fi
else
    echo "The tree has no git history: the version is the suite's alone"
    [ "$version" = "$suite" ] || fail "a tree without history gives $version, not $suite"
fi
mkdir -p "$work/archive"
(cd "$src" && tar -cf - CMakeLists.txt cmake/PackageVersion.cmake) | tar -xf - -C "$work/archive"
[ "$(version_of "$work/archive")" = "$suite" ] || fail "a tree without history gives $(version_of "$work/archive"), not $suite"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/tallix/changelog.gz | gzip -dc | head -1 | grep -qF "tallix ($version) " ||
    fail "the changelog's latest entry does not name $version"

# Installed over an older build (its parent's version, a changed file and one of its own), in a
# dpkg root of its own: dpkg takes it as an upgrade, and the files are the new build's.
root=$work/dpkgroot
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg-deb -R "$deb" "$work/old"
sed -i "s/^Version: .*/Version: $older/" "$work/old/DEBIAN/control"
echo "the older build" >"$work/old/usr/share/tallix/Pro/whatsnew_en.txt"
echo "only the older build" >"$work/old/usr/share/tallix/older-build-only.txt"
dpkg-deb -b "$work/old" "$work/old.deb" >/dev/null || fail "the older build could not be packed"
dpkg_in_root() { dpkg --root="$root" --force-depends --log=/dev/null "$@" 2>&1 | grep -v -e '^ ' -e 'dependency problems'; }
dpkg_in_root -i "$work/old.deb" >/dev/null
echo "Installed: $(dpkg-query --root="$root" -W -f='${Version}' tallix)"
[ "$(dpkg-query --root="$root" -W -f='${Version}' tallix)" = "$older" ] || fail "the older build $older did not install"
dpkg_in_root -i "$deb" | tee "$work/upgrade.log"
grep -qF "Unpacking tallix ($version) over ($older)" "$work/upgrade.log" || fail "dpkg did not upgrade $older to $version"
[ "$(dpkg-query --root="$root" -W -f='${Version}' tallix)" = "$version" ] || fail "the upgraded root has not $version"
cmp -s "$root/usr/share/tallix/Pro/whatsnew_en.txt" "$src/resources/Pro/whatsnew_en.txt" ||
    fail "the upgrade kept the older build's whatsnew_en.txt"
[ ! -e "$root/usr/share/tallix/older-build-only.txt" ] || fail "the upgrade kept a file only the older build had"
cmp -s "$root/usr/bin/tallixp" <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/tallixp) ||
    fail "the upgraded tallixp is not the package's"
rm -rf "$work/old" "$root" "$work/clone"

for f in /usr/bin/tallixp /usr/bin/skinforge /usr/lib/tallix/bin/rozovez /usr/lib/tallix/bin/fracto \
         /usr/lib/tallix/bin/solver /usr/lib/tallix/libplatform.so \
         /usr/lib/tallix/Plugins/sampleplug /usr/share/tallix/HKEY_LOCAL_MACHINE.reg \
         /usr/share/tallix/Languages/russian.lng /usr/share/tallix/Skins/VistaSkin/VistaSkin.tsk \
         /usr/share/applications/tallixp.desktop /usr/share/mime/packages/tallix.xml \
         /usr/share/icons/hicolor/256x256/apps/tallixp.png \
         /usr/share/icons/hicolor/48x48/mimetypes/application-x-tallix-numbers.png \
         /usr/share/doc/tallix/copyright /usr/share/doc/tallix/changelog.gz \
         /usr/share/man/man1/tallixp.1.gz /usr/share/man/man1/skinforge.1.gz; do
    grep -q " $f$" "$work/list" || fail "$f is not in the package"
done
grep -E '^-..x.* /usr/share/' "$work/list" && fail "programs under /usr/share"
grep -E ' /usr/(lib|bin)/.*/?(test_|bench_|install_)' "$work/list" && fail "test programs in the package"

# Only the programs a user starts by name are on the PATH, each with its manual page.
path_names=$(grep -E ' /usr/(local/)?s?bin/[^/]+$' "$work/list" | sed 's|.*/||' | sort | tr '\n' ' ')
echo "On the PATH: $path_names"
[ "$path_names" = "skinforge tallixp " ] || fail "the package puts $path_names on the PATH, not just skinforge and tallixp"
for name in $path_names; do
    grep -q " /usr/share/man/man1/$name.1.gz$" "$work/list" || fail "$name has no manual page"
done
# The desktop entries start the programs on the PATH; a component program through the calculator,
# which finds it in lib/tallix/bin.
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
for entry in "$work"/root/usr/share/applications/*.desktop; do
    read -r program switch component _ <<<"$(sed -n 's/^Exec=//p' "$entry")"
    [[ "$program" != */* && -x "$work/root/usr/bin/$program" ]] || fail "$(basename "$entry") starts $program, which is not on the PATH"
    [ "$switch" != --component ] || [ -x "$work/root/usr/lib/tallix/bin/$component" ] ||
        fail "$(basename "$entry") starts $component, which is not in /usr/lib/tallix/bin"
done

maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "Maintainer: $maintainer"
[[ "$maintainer" == *"<"*"@"*">"* && "$maintainer" != *localhost* ]] || fail "no real maintainer address: $maintainer"
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|postrm|preinst|prerm')" ] ||
    fail "maintainer scripts in the package: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t | tr '\n' ' ')"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libc6 libsqlite3-0 qt6-qpa-plugins; do
    [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d"
done
[[ "$depends" == *mdbtools* ]] && fail "Depends names mdbtools, which only the Access import needs"
recommends=$(dpkg-deb -f "$deb" Recommends)
for d in alsa-utils mdbtools; do
    [[ "$recommends" == *"$d"* ]] || fail "Recommends lacks $d"
done

# Debian's own checks, shown in full; an error fails the test, warnings are for a person to read.
if command -v lintian >/dev/null; then
    echo "--- lintian $(basename "$deb")"
    lintian --display-info --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>&1
    cat "$work/lintian.out"
    echo "--- end of lintian"
    grep -q '^E: ' "$work/lintian.out" && fail "lintian reports errors"
    # Debian's hardening and the desktop entries' search words are ours to keep.
    grep -E ': (hardening-no-[a-z-]+|desktop-entry-lacks-keywords-entry) ' "$work/lintian.out" &&
        fail "lintian reports missing hardening or desktop keywords"
    grep -qiE 'lintian: (fatal|error)|internal error' "$work/lintian.out" && fail "lintian did not run through"
else
    fail "lintian is not installed"
fi

# A program the package's relations cannot be read from: the packaging's error names it first,
# ahead of dpkg-shlibdeps' warnings.
printf '%s\n' "$build/bin/tallixp" "$build/bin/no-such-program" >"$work/binaries.txt"
cmake -DCPACK_GENERATOR=DEB -DCPACK_TALLIX_BINARY_LIST="$work/binaries.txt" -DCPACK_TOPLEVEL_DIRECTORY="$work" \
      -DCPACK_TALLIX_SHLIBDEPS="$(dirname "$0")/../../packaging/ShlibDepends.sh" -DCPACK_TALLIX_PRIVATE_DIR="$build/bin" \
      -P "$(dirname "$0")/../../packaging/PackageDepends.cmake" >"$work/depends.log" 2>&1 &&
    fail "the package's relations were found for a program that does not exist"
cause=$(sed -n '/^CMake Error/,$p' "$work/depends.log" | grep -m1 -E 'error|warning')
echo "The packaging's first word on a missing program: $cause"
[[ "$cause" == *"error: cannot read $build/bin/no-such-program"* ]] ||
    { cat "$work/depends.log"; fail "the packaging's error does not name the missing program first"; }

[ $failures -eq 0 ]
