# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end tests of the Windows programs under Wine on the
# X display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
wine_run="$root/scripts/wine-run"
source "$root/tests/e2e/lib/configini.sh"
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }

# find_window [CAPTION]: sets $window to the tool's main window (the Chinese
# edition's unless CAPTION, a pattern, names another), once it is shown and
# its first paint is done.
find_window() {
    local deadline=$((SECONDS + 120))
    window=
    # xdotool's search ends at once on an X error, as when a window that
    # Wine makes and destroys while a program starts goes away under it:
    # it is asked again until the deadline.
    while [ -z "$window" ] && [ $SECONDS -lt $deadline ]; do
        window=$(timeout 10 xdotool search --sync --onlyvisible --name "${1:-Zelnith \*\.DIF}" 2>/dev/null |
            head -n 1) || window=
        [ -n "$window" ] || sleep 0.5
    done
    [ -n "$window" ] || return 1
    sleep 2
}

# caption_of EXE: the pattern of the window caption of EXE's edition.
caption_of() {
    case "$1" in
    *-en.exe) echo 'Quorvane DIF Tester' ;;
    *) echo 'Zelnith \*\.DIF' ;;
    esac
}

# lay_out_run RUN PROGRAM FAKEGAME: a folder to run PROGRAM in: the program
# in RUN/tool beside a config.ini that remembers the fake game as
# RUN/game/game.exe, an interior RUN/levels/castle.dif, and RUN/start to
# start it from.
lay_out_run() {
    local run=$1 program=$2 fakegame=$3
    local exe
    exe=$(basename "$program")
    mkdir -p "$run/tool" "$run/start" "$run/game/quorvane/data/interiors" "$run/levels"
    cp "$program" "$run/tool/$exe"
    cp "$fakegame" "$run/game/game.exe"
    printf 'interior bytes\r\n' >"$run/levels/castle.dif"
    config_ini "$(winepath -w "$run/game/game.exe" 2>/dev/null)" >"$run/tool/config.ini"
}

# press_test RECORD: presses the test button of $window from the keyboard
# (from the first control: Set Path, Set File, then the test button) and
# waits (bounded) until the fake game has written RECORD.
press_test() {
    local record=$1
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --delay 150 Tab Tab Tab space
    for _ in $(seq 1 200); do
        grep -q '^end$' "$record" 2>/dev/null && break
        sleep 0.1
    done
}
