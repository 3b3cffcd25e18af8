#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows programs under Wine take no DLL from the folder they lie in or
# are started from, where a user's downloads folder may hold any file: a
# marker DLL is planted there under the name of every DLL the program
# imports or names that is not a KnownDLL (dwmapi.dll among them, which the
# glass frame loads), Wine is told to prefer such files to its own, and the
# program is started from the other folder, tests an interior (so that the
# game is started and the window has been drawn) and is closed; the console
# program tests it and ends. No marker may have been loaded.
#
# The same on the Windows versions the programs refuse, Windows 7 and 8.1,
# where saying so loads DLLs by bare name (user32 loads the theme and
# version libraries): each program shows its refusal (the console program
# says it on standard error) and ends with 1150, with no marker loaded. Both have SetDefaultDllDirectories (Windows 7 with
# its 2011 loader update). A Windows 7 without it is played by
# NODLLDIRECTORIES.EXE and NODLLDIRECTORIES-EN.EXE, the programs' start with
# a lookup that finds no such function (tests/programs/nodlldirectories): no marker
# loaded there either, and no message box of the program's own; as Windows 7
# it ends with 1150 and, as Wine's hard-error box is a stub, the sentence is
# in the debugger output; as Windows 10 it ends with ERROR_PROC_NOT_FOUND.
# dllplanting.sh MARKER.DLL FAKEGAME.EXE NODLLDIRECTORIES.EXE NODLLDIRECTORIES-EN.EXE PROGRAM.EXE...
source "$(dirname "$0")/../lib/wine.sh"
source "$(dirname "$0")/../lib/planting.sh"
source "$(dirname "$0")/../lib/refusal.sh"
marker=$1 fakegame=$2 nodlldirectories=("$3" "$4")
shift 4

planting_work "$marker"

for program in "$@"; do
    exe=$(basename "$program")
    caption=$(caption_of "$exe")
    names=$(dll_names "$program")
    [[ $exe == *-cli.exe ]] || grep -qx dwmapi.dll <<<"$names" || fail "$exe names no dwmapi.dll"
    echo "$exe: planting $(paste -sd' ' <<<"$names")"

    run="$work/$exe"
    lay_out_run "$run" "$program" "$fakegame"
    plant "$marker" "$run/tool" "$names"
    plant "$marker" "$run/start" "$names"

    WINEDLLOVERRIDES=$(overrides "$names") test_once "$run" "$exe" >"$run/why" ||
        { no_markers "$run"; fail "$(cat "$run/why"): $(tail -n 5 "$run/trace")"; }
    no_markers "$run"
    echo "ok: $exe loaded none of $(wc -l <<<"$names") planted DLLs beside it or in the folder it was started from"
done

# What the programs name, planted for every row below.
all_names=$(dll_names "$@")
# The language of a system in the edition's language: the code page of the
# debugger output.
chinese_locale=$(locale -a 2>/dev/null | grep -xi -m 1 'zh_CN.utf-\?8' || true)

# refused VERSION PROGRAM STATUS: PROGRAM, under Wine told to be VERSION,
# with every name planted beside it and in the folder it is started from,
# ends with STATUS and loads none of them. Sets $run/program.out, Wine's
# output.
refused() {
    local version=$1 program=$2 status=$3 exe locale=C.UTF-8
    exe=$(basename "$program")
    [[ $exe == *-en.exe ]] || locale=${chinese_locale:-C.UTF-8}
    refusal_of "$exe" "$locale"
    run="$work/$version-$exe"
    mkdir -p "$run/tool" "$run/start"
    cp "$program" "$run/tool/$exe"
    plant "$marker" "$run/tool" "$all_names"
    plant "$marker" "$run/start" "$all_names"
    (cd "$run/start" && LANG=$locale LC_ALL=$locale INTERIORTEST_WINE_VERSION=$version \
        WINEDEBUG=$refusal_trace WINEDLLOVERRIDES=$(overrides "$all_names") \
        exec "$wine_run" "../tool/$exe") >"$run/program.out" 2>&1 &
    pid=$!
    case "$exe" in
    nodlldirectories* | *-cli.exe) ;;
    *) find_window "$caption" || { no_markers "$run"; fail "$exe as $version showed no box: $(head -n 5 "$run/program.out")"; }
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        xdotool key Return ;;
    esac
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    no_markers "$run"
    ended_with "$pid" "$exe as $version" "$status"
    pid=
}

# Told to be Windows 10, the start without SetDefaultDllDirectories ends
# rather than go on with the unrestricted search.
for program in "${nodlldirectories[@]}"; do
    refused win10 "$program" 127 # ERROR_PROC_NOT_FOUND
    ! grep -aq 'trace:msgbox:' "$run/program.out" || fail "$(basename "$program") as win10 showed a message box"
    echo "ok: $(basename "$program") as Windows 10 without SetDefaultDllDirectories loaded none of $(wc -l <<<"$all_names") planted DLLs and ended with 127"
done

# The older Windows versions, in the prefix of their own.
export WINEPREFIX=$old_prefix
for version in win7 win81; do
    for program in "$@"; do
        refused "$version" "$program" "$old_windows_status"
        if [[ $program == *-cli.exe ]]; then
            grep -qF "$sentence" "$run/program.out" || fail "$(basename "$program") as $version did not say \"$sentence\""
            ! grep -aq 'trace:msgbox:' "$run/program.out" || fail "$(basename "$program") as $version showed a message box"
        else
            box_says "$run/program.out" "$sentence"
        fi
        echo "ok: $(basename "$program") as $version said \"$sentence\", loaded none of $(wc -l <<<"$all_names") planted DLLs and ended with 1150"
    done
done
for program in "${nodlldirectories[@]}"; do
    exe=$(basename "$program")
    refused win7 "$program" "$old_windows_status"
    if [[ $exe == *-en.exe || -n $chinese_locale ]]; then
        debugger_says "$run/program.out" "$sentence" "$charset"
    else
        ! grep -aq 'trace:msgbox:' "$run/program.out" || fail "$exe as win7 showed a message box"
        echo "note: no zh_CN.UTF-8 locale here, the Chinese debugger output is not checked"
    fi
    echo "ok: $exe as Windows 7 without SetDefaultDllDirectories showed no box of its own, loaded none of $(wc -l <<<"$all_names") planted DLLs and ended with 1150"
done
