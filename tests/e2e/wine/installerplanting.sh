#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer and its uninstaller under Wine take no DLL from the folder
# they lie in or are started from: a marker DLL is planted beside the setup
# program (as in a downloads folder) and in the folder it is started from,
# under the name of every DLL it imports or names, and of every DLL the
# programs it installs do, with Wine told to prefer such files to its own;
# then a silent install, and the same beside the uninstaller for a silent
# uninstall. No marker may have been loaded.
#
# NSIS restricts the DLL search itself at its start, but its setup program
# imports user32.dll and comctl32.dll statically, and Wine's builds of them
# import version.dll (and a few DLLs of Wine's own) and load uxtheme.dll by
# name as they start: Wine takes those from the setup's folder before any
# code of the setup runs (WINEDEBUG=+module shows it), and this project
# cannot change NSIS's setup program. Those names are not planted; the
# test says which. Every other one is.
#
# Last, the installer's refusal under Wine told to be Windows 7 and 8.1
# (a message box in .onInit, after NSIS's start has restricted the search):
# no marker loaded there either, and the installer ends with 1150.
# installerplanting.sh MARKER.DLL SETUP.EXE PROGRAM.EXE...
source "$(dirname "$0")/../lib/wine.sh"
source "$(dirname "$0")/../lib/planting.sh"
source "$(dirname "$0")/../lib/refusal.sh"
marker=$1 setup=$2
shift 2

planting_work "$marker"
wine_only=$({
    wine_dependencies "$setup"
    # Not piped into grep -q: objdump, cut off by grep's early exit, would
    # fail the pipeline.
    if grep -qixE $'\tDLL Name: (user32|comctl32)\\.dll' <<<"$(x86_64-w64-mingw32-objdump -p "$setup")"; then
        echo uxtheme.dll
    fi
} | sort -u)
names=$(dll_names "$setup" "$@" | grep -vxF -f <(echo "$wine_only") || true)
echo "planting $(paste -sd' ' <<<"$names")"
echo "not planted, as Wine's builds of the setup's imports import or load them as they start: $(paste -sd' ' <<<"$wine_only")"
export WINEDLLOVERRIDES
WINEDLLOVERRIDES=$(overrides "$names")

mkdir -p "$work/downloads" "$work/start"
cp "$setup" "$work/downloads/setup.exe"
plant "$marker" "$work/downloads" "$names"
plant "$marker" "$work/start" "$names"
# Wine returns when the installer has ended.
(cd "$work/start" && "$wine_run" ../downloads/setup.exe /S) || { no_markers "$work"; fail "the installer failed"; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\interiortest'
location=$("$wine_run" reg query "$uninstall_key" /v InstallLocation 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')
[ -n "$location" ] || { no_markers "$work"; fail "nothing installed"; }
dir=$(winepath -u "$location")
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
no_markers "$work"
echo "ok: the installer loaded none of $(wc -l <<<"$names") planted DLLs"

rm -rf "$work/start"
mkdir "$work/start"
plant "$marker" "$work/start" "$names"
plant "$marker" "$dir" "$names"
# The uninstaller runs on from a copy of itself and returns at once: wait
# (bounded) until it has removed itself.
(cd "$work/start" && "$wine_run" "$dir/uninstall.exe" /S) || { no_markers "$work" "$dir"; fail "the uninstaller failed"; }
for _ in $(seq 1 300); do
    [ -e "$dir/uninstall.exe" ] || break
    sleep 0.2
done
[ ! -e "$dir/uninstall.exe" ] || fail "the uninstaller did not finish"
sleep 1
no_markers "$work" "$dir"
rm -rf "$dir"
echo "ok: the uninstaller loaded none of them"

export WINEPREFIX=$old_prefix
for version in win7 win81; do
    rm -rf "$work/start"
    mkdir "$work/start"
    plant "$marker" "$work/start" "$names"
    (cd "$work/start" && LANG=C.UTF-8 LC_ALL=C.UTF-8 INTERIORTEST_WINE_VERSION=$version \
        WINEDEBUG=$refusal_trace exec "$wine_run" ../downloads/setup.exe) >"$work/$version.out" 2>&1 &
    pid=$!
    find_window '^interiortest [0-9]' ||
        { no_markers "$work"; fail "the installer as $version showed no box: $(head -n 5 "$work/$version.out")"; }
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key Return
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    no_markers "$work"
    ended_old "$pid" "the installer as $version"
    pid=
    box_says "$work/$version.out" "interiortest needs Windows 10 or later, 64-bit. Nothing has been installed."
    echo "ok: the installer as $version refused and loaded none of them"
done
