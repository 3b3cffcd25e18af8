#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the tool into a temporary prefix and uses it as a desktop would:
# valid desktop entries; .dif files of the tool's type, opened by the
# Chinese edition by default; a .dif opened through the desktop's opener
# starts the installed tool with that interior chosen; an installed copy
# keeps its files in the per-user folder, a copy in a folder its user can
# write keeps them beside itself. install.sh BUILD_DIR FAKEGAME
source "$(dirname "$0")/../lib/common.sh"
build=$1 fakegame=$2
work=$(mktemp -d)
chmod 755 "$work"
pid=
trap 'stop_program; rm -rf "$work"' EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/interiortest bin/interiortest-en bin/interiortest-cli share/mime/packages/interiortest.xml \
    share/applications/interiortest.desktop share/applications/interiortest_en.desktop \
    share/applications/interiortest_watch.desktop; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 72 96 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/interiortest.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "icon $size: $(file "$png")"
done
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries not valid"
echo "ok installed: programs, the valid desktop entries, the .dif type, icons 16 to 256"

# A session that sees the prefix, the system's data and an empty home. The
# GNOME desktop makes xdg-utils ask GIO, which reads the shared MIME
# database (without a desktop they ask file(1), which knows no .dif).
export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CONFIG_DIRS=$work/xdg
export XDG_DATA_DIRS=$prefix/share:/usr/share XDG_CURRENT_DESKTOP=GNOME
export PATH=$prefix/bin:$PATH
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS"
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"

mkdir -p "$work/game/quorvane/data/interiors" "$work/levels"
cp "$fakegame" "$work/game/game"
interior="$work/levels/e2e 城堡.dif"
printf 'DIF\0\1\2 interior bytes\n' >"$interior"
printf 'DIF\0\1\2\n' >"$work/levels/shout.DIF"

type=$(xdg-mime query filetype "$interior")
[ "$type" = application/x-interiortest-dif ] || fail "type of a .dif: $type"
other=$(xdg-mime query filetype "$work/levels/shout.DIF")
[ "$other" != application/x-interiortest-dif ] || fail "a .DIF has the tool's type"
default=$(xdg-mime query default application/x-interiortest-dif)
[ "$default" = interiortest.desktop ] || fail "default entry: $default"
gio=$(gio mime application/x-interiortest-dif)
[ "$(sed -n '1s/.*: //p' <<<"$gio")" = interiortest.desktop ] || fail "GIO's default: $gio"
echo "ok types: a .dif is $type, opened by $default"

# Opening the .dif: as the user running the test, the installed program's
# folder can be written, so the settings that remember the fake game lie
# beside it.
config_ini "$work/game/game" >"$prefix/bin/config.ini"
xdg-open "$interior" >"$work/open.out" 2>&1 || fail "xdg-open: $(cat "$work/open.out")"
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zelnith' 2>/dev/null | head -n 1) ||
    fail "no window after opening the .dif: $(cat "$work/open.out")"
pid=$(xdotool getwindowpid "$window")
[ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/interiortest" ] ||
    fail "opened by $(readlink "/proc/$pid/exe")"
sleep 0.5
xdotool windowfocus --sync "$window"
# The test button runs the game with the text of Edit2 as its interior.
xdotool key Tab Tab Tab space
record=$work/game/fakegame-record.txt
for _ in $(seq 1 100); do
    grep -q '^end$' "$record" 2>/dev/null && break
    sleep 0.1
done
stop_program
[ "$(grep '^arg=' "$record" 2>/dev/null)" = "$(printf 'arg=-test\narg=e2e 城堡.dif')" ] ||
    fail "game record after opening the .dif: $(cat "$record" 2>/dev/null)"
rm "$prefix/bin/config.ini"
echo "ok open: the desktop's opener started $prefix/bin/interiortest with e2e 城堡.dif chosen"

# Where the two files go, for a user who cannot write the program's folder:
# root can write anywhere, so the programs run as nobody; anyone else gets
# the installed folder made read-only.
if [ "$(id -u)" -eq 0 ]; then
    user=$work/nobody
    mkdir -p "$user"
    [ -z "${XAUTHORITY:-}" ] || cp "$XAUTHORITY" "$user/xauthority"
    chown -R nobody:nogroup "$user"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
        env -u XDG_RUNTIME_DIR HOME="$user" XAUTHORITY="$user/xauthority")
else
    user=$work/user
    mkdir -p "$user"
    chmod a-w "$prefix/bin"
    trap 'stop_program; chmod u+w "$prefix/bin"; rm -rf "$work"' EXIT
    as_user=(env HOME="$user")
fi

# start_as_user PROGRAM: starts it as that user with $config_home as the
# user's settings folder; sets $pid and $window.
start_as_user() {
    "${as_user[@]}" XDG_CONFIG_HOME="$config_home" "$1" >"$user/program.out" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) ||
        fail "no window from $1: $(cat "$user/program.out")"
    sleep 0.5
    xdotool windowfocus --sync "$window"
}

wait_for() {
    for _ in $(seq 1 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 was not written: $(cat "$user/program.out")"
}

# From the tab bar: Apply is the third control of the second page. The log
# page's save button is reached backwards (Tab would stay in the log panel):
# before the tab bar come the test button and, in the Chinese edition, the
# flag listing button. The message boxes are left open: the file is complete
# before a box shows.
apply() { xdotool key Right Tab Tab Tab space; }
save_log() {
    local back=(shift+Tab shift+Tab shift+Tab)
    [ "$1" = interiortest-en ] && back=(shift+Tab shift+Tab)
    xdotool key Right Right Right "${back[@]}" space
}

for pair in "interiortest interiortest-en" "interiortest-en interiortest"; do
    set -- $pair
    config_home=$user/config-$1
    folder=$config_home/interiortest
    start_as_user "$prefix/bin/$1"
    apply
    wait_for "$folder/config.ini"
    stop_program
    grep -q '^rememberpath=false' "$folder/config.ini" || fail "$1: config.ini: $(cat "$folder/config.ini")"
    # The other edition reads them at its next start and saves its log there.
    start_as_user "$prefix/bin/$2"
    save_log "$2"
    wait_for "$folder/consoleinfo.log"
    stop_program
    grep -q '存在ini配置文件>existini值：1' "$folder/consoleinfo.log" ||
        fail "$2 did not read the settings: $(cat "$folder/consoleinfo.log")"
    [ -z "$(ls -A "$prefix/bin" | grep -v -x -e interiortest -e interiortest-en -e interiortest-cli)" ] ||
        fail "files beside the installed programs: $(ls -A "$prefix/bin")"
    echo "ok per-user folder: $1 applied into $folder, $2 read it and saved its log there"
done

for program in interiortest interiortest-en; do
    config_home=$user/config-portable-$program
    portable=$user/portable-$program
    "${as_user[@]}" mkdir -p "$portable"
    "${as_user[@]}" cp "$prefix/bin/$program" "$portable/"
    start_as_user "$portable/$program"
    apply
    wait_for "$portable/config.ini"
    stop_program
    start_as_user "$portable/$program"
    save_log "$program"
    wait_for "$portable/consoleinfo.log"
    stop_program
    grep -q '存在ini配置文件>existini值：1' "$portable/consoleinfo.log" ||
        fail "$program did not read the settings beside it"
    [ ! -e "$config_home" ] || fail "$program made $config_home: $(ls -AR "$config_home")"
    echo "ok writable folder: $program keeps config.ini and consoleinfo.log beside itself"
done
