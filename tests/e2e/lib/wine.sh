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

# client_frame: sets $width and $height to those of $window, and $border
# and $caption to where its client area lies within: told to be Windows 10,
# Wine draws the frame inside the X window, the client area (692x272)
# within a border as wide left, right and below, and the caption above.
client_frame() {
    read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    border=$(((width - 692) / 2)) caption=$((height - 272 - (width - 692) / 2))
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

# test_once RUN EXE: the program RUN/tool/EXE of lay_out_run, started from
# RUN/start with the interior, tests it and ends. A window program has its
# test button pressed and is closed through its window (taskkill without
# /f sends it WM_CLOSE), so that what it does on its way out counts too;
# the console program runs "test" to its end. Its standard output goes to
# RUN/program.out, its standard error and Wine's traces to RUN/trace; the
# caller's environment (WINEDEBUG, WINEDLLOVERRIDES) goes to Wine. Returns
# 1, saying why on standard output, where the game did not get the interior
# or the program did not end.
test_once() {
    local run=$1 exe=$2 interior record=$1/game/fakegame-record.txt status=0
    interior=$(winepath -w "$run/levels/castle.dif" 2>/dev/null)
    case $exe in
    *-cli.exe)
        pid=
        (cd "$run/start" && exec timeout 120 "$wine_run" "../tool/$exe" test "$interior") \
            >"$run/program.out" 2>"$run/trace" || status=$?
        [ $status -eq 0 ] || { echo "$exe test ended with $status: $(tail -n 3 "$run/program.out")"; return 1; }
        ;;
    *)
        (cd "$run/start" && exec "$wine_run" "../tool/$exe" "$interior") \
            >"$run/program.out" 2>"$run/trace" &
        pid=$!
        find_window "$(caption_of "$exe")" || { echo "$exe showed no window"; return 1; }
        press_test "$record"
        ;;
    esac
    for _ in $(seq 1 100); do
        grep -q '^end$' "$record" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^arg=castle.dif$' "$record" 2>/dev/null || { echo "$exe did not test the interior"; return 1; }
    [ -n "$pid" ] || return 0
    "$wine_run" taskkill /im "$exe" >/dev/null 2>&1 || true # gone already if it crashed
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$exe did not close; windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd'|')"
        return 1
    fi
    pid=
}
