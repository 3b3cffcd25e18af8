#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Both Windows programs under Wine take no DLL from the folder they lie in or
# are started from, where a user's downloads folder may hold any file: a
# marker DLL is planted there under the name of every DLL the program
# imports or names that is not a KnownDLL (dwmapi.dll among them, which the
# glass frame loads), Wine is told to prefer such files to its own, and the
# program is started from the other folder, tests an interior (so that the
# game is started and the window has been drawn) and is closed. No marker
# may have been loaded.
# dllplanting.sh MARKER.DLL FAKEGAME.EXE PROGRAM.EXE...
source "$(dirname "$0")/../lib/wine.sh"
source "$(dirname "$0")/../lib/planting.sh"
marker=$1 fakegame=$2
shift 2

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
marker_works "$marker" "$work"

for program in "$@"; do
    exe=$(basename "$program")
    caption=$(caption_of "$exe")
    names=$(dll_names "$program")
    grep -qx dwmapi.dll <<<"$names" || fail "$exe names no dwmapi.dll"
    echo "$exe: planting $(paste -sd' ' <<<"$names")"

    run="$work/$exe"
    lay_out_run "$run" "$program" "$fakegame"
    plant "$marker" "$run/tool" "$names"
    plant "$marker" "$run/start" "$names"

    (cd "$run/start" && WINEDLLOVERRIDES=$(overrides "$names") exec "$wine_run" "../tool/$exe" \
        "$(winepath -w "$run/levels/castle.dif")") >"$run/program.out" 2>&1 &
    pid=$!
    find_window "$caption" || { no_markers "$run"; fail "$exe showed no window: $(cat "$run/program.out")"; }
    press_test "$run/game/fakegame-record.txt" || true # checked below
    grep -q '^arg=castle.dif$' "$run/game/fakegame-record.txt" 2>/dev/null ||
        { no_markers "$run"; fail "$exe did not test the interior: $(cat "$run/program.out")"; }
    # Closed through its window (taskkill without /f sends it WM_CLOSE), so
    # that what it loads on its way out counts too.
    "$wine_run" taskkill /im "$exe" >/dev/null 2>&1 || true # gone already if it crashed
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        no_markers "$run"
        fail "$exe did not close; windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd'|')"
    fi
    pid=
    no_markers "$run"
    echo "ok: $exe loaded none of $(wc -l <<<"$names") planted DLLs beside it or in the folder it was started from"
done
