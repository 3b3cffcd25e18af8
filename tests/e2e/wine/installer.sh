#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine: a silent per-user install, the .dif
# association and the uninstall entry in the registry, a .dif opened
# through the association tests that interior, the licences lie beside the
# programs, and the uninstaller takes away all it put there and nothing of
# the user's.
# installer.sh SETUP.EXE FAKEGAME.EXE VERSION
source "$(dirname "$0")/../lib/wine.sh"
setup=$1 fakegame=$2 version=$3
# reg_value KEY [NAME]: the query's output for a named value, or for the
# key's default value.
reg_value() {
    if [ $# -ge 2 ]; then
        "$wine_run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r'
    else
        "$wine_run" reg query "$1" /ve 2>/dev/null | tr -d '\r'
    fi
}

# One download of reasonable size: LZMA's dictionary spans both programs.
setup_size=$(stat -c %s "$setup")
[ "$setup_size" -lt $((8 * 1024 * 1024)) ] || fail "the installer is $setup_size bytes, 8 MiB or more"

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# Wine returns when the installer has ended.
"$wine_run" "$setup" /S

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\interiortest'
location=$(reg_value "$uninstall_key" InstallLocation | sed -n 's/.*REG_SZ *//p')
[ -n "$location" ] || fail "no uninstall entry"
reg_value "$uninstall_key" DisplayName | grep -q 'REG_SZ *interiortest$' || fail "no display name"
case "$location" in *'\AppData\Local\Programs\interiortest') ;; *) fail "installed in $location" ;; esac
dir=$(winepath -u "$location")
for f in interiortest.exe interiortest-en.exe interiortest-cli.exe uninstall.exe LICENSE.txt LGPL-3.0.txt QT-NOTICES.txt; do
    [ -f "$dir/$f" ] || fail "$f not installed"
done
# The licences beside the programs: ours, Qt's, which Qt source, and the
# notices of the compiler's runtime and of our own source.
grep -q "GNU GENERAL PUBLIC LICENSE" "$dir/LICENSE.txt" &&
    grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$dir/LGPL-3.0.txt" &&
    grep -q "apt-get source qt6-base=" "$dir/QT-NOTICES.txt" &&
    grep -qF "[mingw-w64-winpthreads]" "$dir/QT-NOTICES.txt" &&
    grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$dir/QT-NOTICES.txt" &&
    grep -qF "interiortest-$version-source.tar.gz" "$dir/QT-NOTICES.txt" ||
    fail "the installed licences are not whole"
# What Windows' "Apps" list shows of it.
reg_value "$uninstall_key" DisplayVersion | grep -q "REG_SZ *$version\$" || fail "no display version $version"
reg_value "$uninstall_key" Publisher | grep -q 'REG_SZ *interiortest developers$' || fail "no publisher"
reg_value "$uninstall_key" DisplayIcon | grep -qF "\"$location\\interiortest.exe\",0" ||
    fail "display icon: $(reg_value "$uninstall_key" DisplayIcon)"
size=$(reg_value "$uninstall_key" EstimatedSize | sed -n 's/.*REG_DWORD *//p')
installed=$(du -k --apparent-size -c "$dir"/*.exe | tail -n 1 | cut -f1)
[ -n "$size" ] && [ $((size)) -ge $((installed * 9 / 10)) ] && [ $((size)) -le $((installed * 11 / 10)) ] ||
    fail "estimated size ${size:-none} KiB for $installed KiB of programs"
reg_value 'HKCU\Software\Classes\.dif' | grep -q 'interiortest\.dif' || fail ".dif not associated"
reg_value 'HKCU\Software\Classes\interiortest.dif\shell\open\command' |
    grep -qF "\"$location\\interiortest.exe\" \"%1\"" || fail "no open command"
reg_value 'HKCU\Software\Classes\interiortest.dif\shell\watch\command' |
    grep -qF "\"$location\\interiortest-cli.exe\" watch \"%1\"" || fail "no watch command"
reg_value 'HKCU\Software\Classes\.dif\OpenWithProgids' interiortest-en.dif >/dev/null ||
    fail "the English edition is not offered to open .dif files"
menu=$(winepath -u 'C:\users')/$(whoami)/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/interiortest
[ -f "$menu/interiortest.lnk" ] && [ -f "$menu/interiortest (English).lnk" ] || fail "no Start-menu entries"
echo "ok: installed in $location, .dif associated"

# A .dif opened through the association: the tool starts with it chosen,
# so the test button (pressed from the keyboard) tests it.
mkdir -p "$work/game/quorvane/data/interiors"
cp "$fakegame" "$work/game/game.exe"
printf 'interior\r\n' >"$work/城堡.dif"
config_ini "$(winepath -w "$work/game/game.exe")" >"$dir/config.ini"
# Wine's shell looks up file types only in the machine-wide classes, not in
# the per-user ones that a per-user install writes (Windows merges both), so
# the .dif is opened with the command registered for it, as Explorer would.
open_command=$(reg_value 'HKCU\Software\Classes\interiortest.dif\shell\open\command' |
    sed -n 's/.*REG_SZ *//p')
program=$(winepath -u "$(printf '%s' "$open_command" | sed -n 's/^"\([^"]*\)".*/\1/p')")
[ "$open_command" = "\"$location\\interiortest.exe\" \"%1\"" ] || fail "open command: $open_command"
(cd "$dir" && exec "$wine_run" "$program" "$(winepath -w "$work/城堡.dif")") >"$work/program.out" 2>&1 &
find_window || fail "opening a .dif started no window"
press_test "$work/game/fakegame-record.txt"
grep -q '^arg=城堡.dif' "$work/game/fakegame-record.txt" 2>/dev/null ||
    fail "the opened interior was not tested"
echo "ok: a .dif opened through the association was tested"
wineserver -k
sleep 1

# The uninstaller runs on from a copy of itself and returns at once: wait
# (bounded) until it has removed itself.
"$wine_run" "$dir/uninstall.exe" /S
for _ in $(seq 1 300); do
    [ -e "$dir/uninstall.exe" ] || break
    sleep 0.2
done
sleep 1
# What is left is the user's own: the options saved beside the program (the
# programs and their licences are gone).
left=$(cd "$dir" 2>/dev/null && ls -A)
[ "$left" = config.ini ] || fail "left behind in the program folder: $left"
[ ! -e "$menu" ] || fail "Start-menu entries left"
for key in 'HKCU\Software\Classes\interiortest.dif' 'HKCU\Software\Classes\interiortest-en.dif' \
    'HKCU\Software\Classes\.dif' 'HKCU\Software\Classes\Applications\interiortest.exe' \
    "$uninstall_key"; do
    if "$wine_run" reg query "$key" >/dev/null 2>&1; then
        fail "registry key left: $key"
    fi
done
echo "ok: the uninstaller took away what the installer put there"
