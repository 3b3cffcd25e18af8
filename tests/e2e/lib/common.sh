# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end tests: start a copy of a program in a folder of
# its own on the real X display and find its window.
set -euo pipefail
export QT_QPA_PLATFORM=xcb
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/configini.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_program BINARY FOLDER [ARGS...]: copies the program into FOLDER,
# starts it there and sets $pid and $window. With $file_size_limit set, the
# program runs under that file-size limit (as `ulimit -f` or a quota sets
# it), its output thrown away: written to program.out, it would meet the
# limit itself.
start_program() {
    local binary=$1 folder=$2
    shift 2
    cp "$binary" "$folder/"
    local program=("$folder/$(basename "$binary")") out="$folder/program.out"
    if [ -n "${file_size_limit:-}" ]; then
        program=(prlimit --fsize="$file_size_limit" -- "${program[@]}")
        out=/dev/null
    fi
    "${program[@]}" "$@" >"$out" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) ||
        fail "no window from $(basename "$binary"): $(cat "$out")"
    # Let the first paint finish.
    sleep 0.5
}

# start_focused BINARY FOLDER [ARGS...]: start_program in FOLDER, made
# first where it is missing, with the keyboard's focus on its window.
start_focused() {
    mkdir -p "$2"
    start_program "$@"
    xdotool windowfocus --sync "$window"
}

stop_program() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
