#!/bin/bash
# InstallTest.sh BUILD PROBE MIMELOOKUP: installs the build into a temporary prefix and checks the
# installed tree: its layout and run paths, tallixp started offscreen until its main window shows
# the shipped panel and language table (and the plug-in list starting the installed plug-in
# program, a menu item the component program in lib/tallix/bin), paths stored while the component
# programs lay in bin/ pointed at lib/tallix/bin, the same from a moved copy of the prefix, a
# fresh start of every installed program (each desktop entry's command as it stands, in the moved
# copy, with its bin/ on the PATH), the desktop entries, and the document types each mapped to its
# program by the desktop and type databases the install made.
set -u
build=$1 probe=$2 mimelookup=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

# Layout: the programs a user starts by name in bin/, component, plug-in and helper programs and
# the libraries under lib/tallix/, no program in the shipped data, no run path into the build tree.
p=$work/prefix
for f in bin/tallixp bin/skinforge lib/tallix/bin/rozovez lib/tallix/bin/fracto lib/tallix/libplatform.so \
         lib/tallix/numcache lib/tallix/Plugins/sampleplug share/man/man1/tallixp.1.gz \
         lib/tallix/Plugins/benchmark share/tallix/HKEY_LOCAL_MACHINE.reg share/tallix/Languages/english.lng \
         share/tallix/Panels/standard.pnl share/tallix/Plugins/test.xml share/mime/packages/tallix.xml \
         share/applications/tallixp.desktop share/icons/hicolor/48x48/apps/tallixp.png; do
    [ -e "$p/$f" ] || fail "$f is not installed"
done
[ "$(ls "$p/bin" | tr '\n' ' ')" = "skinforge tallixp " ] || fail "bin/ holds $(ls "$p/bin" | tr '\n' ' ')"
[ ! -e "$p/bin/sampleplug" ] || fail "a plug-in program is installed in bin/"
[ ! -e "$p/bin/numcache" ] || fail "a helper program is installed in bin/"
TALLIX_HOME="$work/cachehome" "$p/lib/tallix/numcache" 1 >/dev/null || fail "the installed numcache does not run"
[ -z "$(find "$p/share" -type f -perm -u+x)" ] || fail "programs under share/: $(find "$p/share" -type f -perm -u+x)"
for f in "$p"/bin/* "$p"/lib/tallix/*.so "$p"/lib/tallix/numcache "$p"/lib/tallix/bin/* "$p"/lib/tallix/Plugins/*; do
    readelf -d "$f" | grep -q "$build" && fail "$f has a run path into the build tree"
done

# Marks in the installed language table, so a window showing them read the installed program
# folder (and not the source tree's resources the build knows of).
sed -i -e 's/^Item(3,6)=Plug-ins\r$/Item(3,6)=Installed plug-ins\r/' \
       -e 's/^0=Compute the base of the natural logarithm\r$/0=Installed sample\r/' "$p/share/tallix/Languages/english.lng"

# Starts the installed tallixp with a fresh home; the probe reports its window and starts the
# first plug-in of the list, whose own window is reported in turn.
run_tallixp() {
    local prefix=$1 home report
    home=$(mktemp -d "$work/home.XXXX")
    report=$home.report
    env -u TALLIX_PROGRAM_DIR TALLIX_HOME="$home" XDG_DATA_HOME="$home/xdg" QT_QPA_PLATFORM=offscreen \
        TALLIX_PROBE_REPORT="$report" TALLIX_PROBE_SKIP=frmSplash TALLIX_PROBE_TEXTS=mnuPlugins \
        TALLIX_PROBE_TRIGGER=mnuPluginItem timeout 90 env LD_PRELOAD="$probe" "$prefix/bin/tallixp" >"$home.out" 2>&1
    local rc=$?
    [ $rc -eq 0 ] || { fail "tallixp from $prefix ended with $rc"; cat "$home.out"; }
    for _ in $(seq 300); do
        grep -q "^$prefix/lib/tallix/Plugins/sampleplug " "$report" 2>/dev/null && break
        sleep 0.1
    done
    sleep 0.5
    echo "--- $prefix"; cat "$report"
    grep -q "^$prefix/bin/tallixp window=frmMain buttons=[1-9][0-9] mnuPlugins=Installed plug-ins title=" "$report" ||
        fail "tallixp from $prefix: no main window with the shipped panel and the installed English table"
    grep -q "^$prefix/lib/tallix/Plugins/sampleplug window=.* title=Installed sample$" "$report" ||
        fail "tallixp from $prefix: the plug-in list did not start the installed plug-in program"
    grep -q "box=" "$report" && fail "tallixp from $prefix: a message box opened"
    [ ! -s "$home/errors.log" ] || { fail "errors.log written"; cat "$home/errors.log"; }
}
# The graph builder's menu item starts rozovez from lib/tallix/bin. The home holds what the
# programs stored while they lay in bin/: the graph type's command and icon, the XML editor's
# desktop entry; the start points them at lib/tallix/bin.
run_moved() {
    local prefix=$1 home report
    home=$(mktemp -d "$work/home.XXXX")
    report=$home.report
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.gdt]\r\n@="RozovezFile"\r\n\r\n[HKEY_CLASSES_ROOT\\RozovezFile\\shell\\open\\command]\r\n@="\\"%s/bin/rozovez\\"%%1"\r\n\r\n[HKEY_CLASSES_ROOT\\RozovezFile\\defaulticon]\r\n@="%s/bin/rozovez,1"\r\n' \
        "$prefix" "$prefix" >"$home/HKEY_CLASSES_ROOT.reg"
    mkdir -p "$home/xdg/applications"
    printf '[Desktop Entry]\nType=Application\nName=Open in XML editor\nExec="%s/bin/mathtools" /x %%f\nMimeType=application/xml;\n' \
        "$prefix" >"$home/xdg/applications/tallix-xmleditor.desktop"
    env -u TALLIX_PROGRAM_DIR TALLIX_HOME="$home" XDG_DATA_HOME="$home/xdg" QT_QPA_PLATFORM=offscreen \
        TALLIX_PROBE_REPORT="$report" TALLIX_PROBE_SKIP=frmSplash \
        TALLIX_PROBE_TRIGGER=mnuGraphicBuild timeout 90 env LD_PRELOAD="$probe" "$prefix/bin/tallixp" >"$home.out" 2>&1 ||
        { fail "tallixp from $prefix ended with $?"; cat "$home.out"; }
    for _ in $(seq 300); do
        grep -q "^$prefix/lib/tallix/bin/rozovez " "$report" 2>/dev/null && break
        sleep 0.1
    done
    sleep 0.5
    echo "--- $prefix, stored paths of bin/"; cat "$report"
    grep -q "^$prefix/lib/tallix/bin/rozovez window=" "$report" ||
        fail "tallixp from $prefix: the graph builder's item did not start lib/tallix/bin/rozovez"
    grep -q "box=" "$report" && fail "tallixp from $prefix: a message box opened"
    grep -qF "@=\"\\\"$prefix/lib/tallix/bin/rozovez\\\"%1\"" "$home/HKEY_CLASSES_ROOT.reg" &&
        grep -qF "@=\"$prefix/lib/tallix/bin/rozovez,1\"" "$home/HKEY_CLASSES_ROOT.reg" ||
        { fail "the graph type still names bin/rozovez"; cat "$home/HKEY_CLASSES_ROOT.reg"; }
    grep -qxF "Exec=\"$prefix/lib/tallix/bin/mathtools\" /x %f" "$home/xdg/applications/tallix-xmleditor.desktop" ||
        { fail "the XML editor's entry still names bin/mathtools"; cat "$home/xdg/applications/tallix-xmleditor.desktop"; }
}

# The desktop entries' programs, as installed: a program of bin/ by its name, a component
# program through the calculator ("tallixp --component NAME"); no entry names a folder.
for f in "$p"/share/applications/*.desktop; do
    read -r program switch component _ <<<"$(sed -n 's/^Exec=//p' "$f")"
    [[ "$program" != */* && -x "$p/bin/$program" ]] || fail "$(basename "$f") starts $program, which is not in bin/"
    [ "$switch" != --component ] || [ -x "$p/lib/tallix/bin/$component" ] ||
        fail "$(basename "$f") starts $component, which is not in lib/tallix/bin"
    grep -qF "$p" "$f" && fail "$(basename "$f") names the install folder"
done
# The install made the prefix's desktop database (which entry opens which type) and its type
# database: every type an entry claims is in mimeinfo.cache, with that entry.
[ -s "$p/share/mime/mime.cache" ] || fail "the install made no type database in share/mime"
[ -s "$p/share/applications/mimeinfo.cache" ] || fail "the install made no share/applications/mimeinfo.cache"
echo "--- mimeinfo.cache of the install"; cat "$p/share/applications/mimeinfo.cache"
for f in "$p"/share/applications/*.desktop; do
    for type in $(sed -n 's/^MimeType=//p' "$f" | tr ';' ' '); do
        grep -qE "^$type=(.*;)?$(basename "$f");" "$p/share/applications/mimeinfo.cache" ||
            fail "mimeinfo.cache does not give $type to $(basename "$f")"
    done
done

run_tallixp "$p"
run_moved "$p"
mv "$p" "$work/moved"
p=$work/moved
run_tallixp "$p"

# A fresh start of every installed program: each desktop entry's command (its switch, no
# document) and each plug-in program, from an empty home with no per-user settings, so the
# machine-wide defaults and the shipped language tables are all it has. Its window must open,
# no message box may show and no errors.log may be written.
fresh_start() {
    local name=$1 home report rc
    shift
    home=$(mktemp -d "$work/fresh.XXXX")
    report=$home.report
    env -u TALLIX_PROGRAM_DIR TALLIX_HOME="$home" XDG_DATA_HOME="$home/xdg" QT_QPA_PLATFORM=offscreen \
        TALLIX_PROBE_REPORT="$report" TALLIX_PROBE_SKIP=frmSplash timeout 90 env LD_PRELOAD="$probe" "$@" >"$home.out" 2>&1
    rc=$?
    echo "--- $name: $(cat "$report" 2>/dev/null)"
    [ $rc -eq 0 ] || { fail "$name ended with $rc on a fresh start"; cat "$home.out"; }
    grep -q " window=" "$report" 2>/dev/null || fail "$name opened no window on a fresh start"
    grep -q " box=" "$report" 2>/dev/null && fail "$name showed a message box on a fresh start"
    [ ! -s "$home/errors.log" ] || { fail "$name wrote errors.log on a fresh start"; cat "$home/errors.log"; }
}
# The settings wiper has no window: on a fresh start it asks its question in a message box, and
# with no settings of the user there is nothing it moves.
fresh_question() {
    local name=$1 home report rc
    shift
    home=$(mktemp -d "$work/fresh.XXXX")
    report=$home.report
    env -u TALLIX_PROGRAM_DIR TALLIX_HOME="$home" XDG_DATA_HOME="$home/xdg" QT_QPA_PLATFORM=offscreen \
        TALLIX_PROBE_REPORT="$report" TALLIX_PROBE_SKIP=frmSplash timeout 90 env LD_PRELOAD="$probe" "$@" >"$home.out" 2>&1
    rc=$?
    echo "--- $name: $(cat "$report" 2>/dev/null)"
    [ $rc -eq 0 ] || { fail "$name ended with $rc on a fresh start"; cat "$home.out"; }
    grep -q " box=Clear the settings of the current user?" "$report" 2>/dev/null ||
        fail "$name asked no question on a fresh start"
    ls "$home" | grep -q "cleared-" && fail "$name moved something on a fresh start"
    [ ! -s "$home/errors.log" ] || { fail "$name wrote errors.log on a fresh start"; cat "$home/errors.log"; }
}
started=" "
for f in "$p"/share/applications/*.desktop; do
    read -r -a command <<<"$(sed -n 's/^Exec=//p' "$f" | sed 's/ %[fFuU]//g')"
    [ ${#command[@]} -gt 0 ] || { fail "$(basename "$f") names no command"; continue; }
    # The command as the desktop runs it, from the moved copy: the PATH names its bin/.
    fresh_start "$(basename "$f" .desktop)" env PATH="$p/bin:$PATH" "${command[@]}"
    name=${command[0]}
    [ "${command[1]:-}" = --component ] && name=${command[2]}
    started="$started$name "
done
# The programs without a desktop entry (the plug-in programs, the symbolic analysis, the
# number list generator and the settings wiper) start without a switch.
for program in "$p"/bin/* "$p"/lib/tallix/bin/* "$p"/lib/tallix/Plugins/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    [[ "$started" == *" $(basename "$program") "* ]] && continue
    if [ "$(basename "$program")" = setwiper ]; then
        fresh_question setwiper "$program"
        continue
    fi
    fresh_start "$(basename "$program")" "$program"
done

# Desktop entries.
for f in "$p"/share/applications/*.desktop; do
    desktop-file-validate "$f" || fail "$(basename "$f") is not a valid desktop entry"
done

# Document types: the suite's database built into the prefix and read before the system's, as a
# desktop reads them (so a type of the system's claiming the same extension shows here), each
# document mapped to the desktop entry that claims its type, by Qt's lookup and by GIO's.
# The databases the install made, read from the moved copy as they stand.
docs=$work/docs
mkdir -p "$docs"
printf '1\r\n2\r\n' >"$docs/list.num"
printf 'SummIn (1234567,7654321)\r\n10\r\n1\r\n' >"$docs/pause.smc"
printf 'x' >"$docs/graph.gdt"
printf 'Tallix Script Settings\r\nSaved Numbers\r\n' >"$docs/numbers.tsc"
printf 'Tallix Script Settings\nFraction Savers\n' >"$docs/fractions.tsc"
printf 'Tallix Script Settings\r\nXResult Settings\r\n' >"$docs/equations.tsc"
printf 'Tallix Script Settings\r\nPlugin Install\r\n' >"$docs/plugin.tsc"
expect="list.num tallixp
pause.smc tallixp
graph.gdt rozovez
numbers.tsc tallixp
fractions.tsc fracto /d
equations.tsc solver /x
plugin.tsc -"
system_dirs=${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
# A game image of the same extension (a copier header of 512 zero bytes, then the image): where
# the system's database has a type of its own for *.smc, the file keeps it and no program of
# the suite claims it; the content decides which .smc is a saved calculation.
IFS=: read -r -a sysdirs <<<"$system_dirs"
game_type=""
for d in "${sysdirs[@]}"; do
    game_type=$(grep -l 'pattern="\*\.smc"' "$d"/mime/packages/*.xml 2>/dev/null | head -1)
    [ -n "$game_type" ] && break
done
if [ -n "$game_type" ]; then
    python3 -c "import random, sys
random.seed(7)
sys.stdout.buffer.write(bytes(512) + bytes(random.randrange(256) for _ in range(4096)))" >"$docs/game.smc"
    expect="$expect
game.smc -"
else
    echo "The system's document types give *.smc to no other type: no game image to tell apart"
fi
gio_types() {
    local f
    for f in *; do
        echo "$f $(gio info -a standard::content-type "$f" | sed -n 's/^ *standard::content-type: //p')"
    done
}
# The program that opens each file: the entry the desktop database gives its type.
programs_of() {
    while read -r file type; do
        entry=$(awk -F'[=;]' -v type="$type" '$1 == type { print $2 }' "$p/share/applications/mimeinfo.cache")
        program=-
        [ -n "$entry" ] && program=$(sed -n 's/^Exec=\(.*\) %f$/\1/p' "$p/share/applications/$entry" | sed 's/^tallixp --component //')
        echo "$file $program"
    done | sort
}
command -v gio >/dev/null || fail "gio is missing (libglib2.0-bin)"
# One database of the system's types and the suite's, as an install into /usr/share makes it.
merged=$work/merged
mkdir -p "$merged/mime/packages"
for d in "${sysdirs[@]}"; do
    cp "$d"/mime/packages/*.xml "$merged/mime/packages/" 2>/dev/null || true
done
cp "$p/share/mime/packages/tallix.xml" "$merged/mime/packages/"
update-mime-database "$merged/mime" || fail "update-mime-database of the merged database"
# The merged database, the suite's before the system's, and (GIO only: Qt takes a glob from the
# first folder that has it) the system's before the suite's. In separate folders Qt reads a
# name's types from the first folder that has the name, so the game image is told apart by Qt in
# the merged database only, as the package installs it.
for dirs in "$merged" "$p/share:$system_dirs" "$system_dirs:$p/share"; do
    if [ "$dirs" != "$system_dirs:$p/share" ]; then
        qt_expect=$expect skip='^$'
        [ "$dirs" = "$merged" ] || { qt_expect=$(echo "$expect" | grep -v '^game\.smc '); skip='^game\.smc '; }
        got=$(cd "$docs" && XDG_DATA_DIRS="$dirs" XDG_DATA_HOME="$work/nohome" "$mimelookup" * | grep -v "$skip" | programs_of)
        [ "$got" = "$(echo "$qt_expect" | sort)" ] || fail "documents and programs (Qt, $dirs):
$got
expected:
$qt_expect"
    fi
    command -v gio >/dev/null || continue
    got=$(cd "$docs" && XDG_DATA_DIRS="$dirs" XDG_DATA_HOME="$work/nohome" gio_types | programs_of)
    [ "$got" = "$(echo "$expect" | sort)" ] || fail "documents and programs (GIO, $dirs):
$got
expected:
$expect"
done

[ $failures -eq 0 ]
