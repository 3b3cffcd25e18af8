#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows programs under Wine read nothing that steers them from
# outside: with Wine's trace of every path a program hands to the system,
# each edition is started from another folder with an interior, tests it
# (so that the game is started and the window has been drawn) and is
# closed; the console program tests it and ends. The paths it looked at must lie in Windows' own folders, the
# user's profile or Wine's own files, or be the program itself, its settings
# and log beside it, the chosen interior or the game's folder (or a DLL's
# name beside it, looked for by Wine's loader: the DLL planting tests show
# that none is loaded from there). Qt's qt.conf and qtlogging.ini
# may not have been looked for anywhere, nor anything in the folder the
# program was started from, nor any other path of the current drive (such
# as the folder Qt was installed to on the machine that built it).
# outsidefiles.sh FAKEGAME.EXE PROGRAM.EXE...
source "$(dirname "$0")/../lib/wine.sh"
fakegame=$1
shift

# An ASCII path: Wine's trace writes other characters escaped.
work=$(mktemp -d -p /tmp)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# Wine's own services start with the first program of a prefix: started
# here, so that the trace is the program's.
"$wine_run" cmd.exe /c exit >/dev/null 2>&1 || true

lower() { tr 'A-Z' 'a-z'; }

# allowed PATH BASE EXE: whether a program EXE of the run in folder BASE may
# look at PATH (all lower case).
allowed() {
    local path=$1 base=$2 exe=$3
    case "$path" in
    # Qt's own configuration, wherever it was looked for.
    *\\qt.conf | *\\qt6.conf | *\\qtlogging.ini) return 1 ;;
    # The program, its settings and log beside it and the file that tells
    # whether it may write there; the chosen interior; the game's folder.
    "$base\\tool\\$exe" | "$base\\tool\\config.ini" | "$base\\tool\\consoleinfo.log") return 0 ;;
    "$base\\tool\\.interiortest-probe-"*) return 0 ;;
    "$base\\levels\\castle.dif" | "$base\\game" | "$base\\game\\"*) return 0 ;;
    # The run's folders themselves, not what is in them.
    "$base\\tool" | "$base\\tool\\" | "$base\\start" | "$base\\start\\" | "$base\\levels") return 0 ;;
    # DLLs by name beside the program: Wine's loader looks there for the
    # imports of the program and of its own DLLs, KnownDLLs too, where
    # Windows does not; that none is loaded from there is the DLL planting
    # tests' to show.
    "$base\\tool\\"*.dll) return 0 ;;
    # Windows' folders, the user's profile, Wine's pipes, and /usr, which
    # holds Wine's own files and the fonts it gives the programs.
    c:\\windows | c:\\windows\\* | c:\\users\\* | \\\\.\\pipe\\* | z:\\usr\\*) return 0 ;;
    esac
    # The folders that hold the run's, from the root of its drive down.
    [[ "$base\\" == "$path"* && ( "$path" == *\\ || "$base\\" == "$path\\"* ) ]]
}

for program in "$@"; do
    exe=$(basename "$program")
    run="$work/${exe%.exe}"
    lay_out_run "$run" "$program" "$fakegame"

    WINEDEBUG=+pid,+file test_once "$run" "$exe" >"$run/why" ||
        fail "$(cat "$run/why"): $(grep -v ':file:' "$run/trace" | tail -n 20)"

    # The program's own process is the first one traced; the game it starts
    # is the user's and traced apart.
    first=$(grep -m 1 -o '^[0-9a-f]*:[0-9a-f]*:[a-z]*:file:' "$run/trace" | cut -d: -f1)
    [ -n "$first" ] || fail "Wine traced no file access of $exe"
    # The paths it handed over (DOS paths as converted for the system, and
    # the system's own names of the files it opened or asked about), one a
    # line, lower case, with single backslashes and without \??\.
    grep "^$first:" "$run/trace" |
        sed -n -e 's/.*:file:RtlDosPathNameToNtPathName_U_WithStatus (L"\([^"]*\)".*/\1/p' \
            -e 's/.*:file:NtCreateFile .* name=L"\([^"]*\)".*/\1/p' \
            -e 's/.*:file:NtQuery[A-Za-z]*AttributesFile L"\([^"]*\)".*/\1/p' |
        sed -e 's/\\\\/\\/g' -e 's/^\\??\\//' -e 's/^\\\\?\\//' | lower | sort -u >"$run/paths"

    base=$(winepath -w "$run" 2>/dev/null | lower)
    chosen="$base\\levels\\castle.dif"
    grep -qxF "$chosen" "$run/paths" || fail "the trace of $exe lacks the chosen interior ($chosen)"
    grep -qxF "$base\\tool\\$exe" "$run/paths" || fail "the trace of $exe lacks the program itself"

    outside=$(while IFS= read -r path; do
        allowed "$path" "$base" "$exe" || echo "$path"
    done <"$run/paths")
    [ -z "$outside" ] || fail "$exe looked at paths outside its own, the system's and the user's:
$outside"
    echo "ok: $exe looked at $(wc -l <"$run/paths") paths, none outside its own, the system's and the user's"
done
