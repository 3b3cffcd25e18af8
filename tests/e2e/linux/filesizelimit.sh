#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program under a file-size limit (as `ulimit -f` or a quota sets
# it, here with prlimit): a press whose interior is larger than the limit,
# and a log save longer than it, each show the error dialog; the program
# lives on, and the files stay as they were.
#   filesizelimit.sh CHINESE ENGLISH FAKEGAME
source "$(dirname "$0")/../lib/common.sh"
chinese=$1 english=$2 fakegame=$3
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT
# Every program below starts under this limit (start_program).
file_size_limit=200

# alive: the program runs (a killed child not yet waited for is a zombie,
# which kill -0 still finds).
alive() {
    local state
    state=$(ps -o stat= -p "$pid" 2>/dev/null) || return 1
    [[ -n $state && $state != Z* ]]
}

# expect_error_dialog WHAT: a second window of the program (the error
# dialog) shows while it lives; Enter answers OK, and it still lives.
expect_error_dialog() {
    local what=$1 windows=1
    for _ in $(seq 1 100); do
        alive || fail "$what: the program died"
        windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
        [ "$windows" -ge 2 ] && break
        sleep 0.1
    done
    [ "$windows" -ge 2 ] || fail "$what: no error dialog"
    sleep 0.3
    xdotool key Return
    sleep 1
    alive || fail "$what: the program died after the dialog"
}

press_under_limit() {
    local binary=$1 name=$2
    local dir="$work/press-$name"
    local interiors="$dir/game/quorvane/data/interiors"
    mkdir -p "$dir/tool" "$interiors" "$dir/levels"
    cp "$fakegame" "$dir/game/game"
    head -c 65536 /dev/urandom >"$dir/levels/城堡.dif"
    printf 'an older copy\n' >"$interiors/城堡.dif"
    touch -d '2024-05-06 10:20:30' "$interiors/城堡.dif"
    config_ini "$dir/game/game" >"$dir/tool/config.ini"
    start_program "$binary" "$dir/tool" "$dir/levels/城堡.dif"
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab Tab space
    expect_error_dialog "$name press"
    stop_program
    [ "$(cat "$interiors/城堡.dif")" = "an older copy" ] || fail "$name press: the copy there changed"
    [ "$(ls -A "$interiors")" = "城堡.dif" ] || fail "$name press: the game's folder: $(ls -A "$interiors")"
    [ ! -e "$dir/game/fakegame-record.txt" ] || fail "$name press: the game was started"
    echo "ok $name: a press past the file-size limit shows the error, the program lives"
}

log_save_under_limit() {
    local binary=$1 name=$2
    local dir="$work/log-$name"
    start_focused "$binary" "$dir"
    # The log page, into its panel, on to the save button.
    xdotool key --delay 100 ctrl+shift+Tab Tab Tab Return
    expect_error_dialog "$name log save"
    stop_program
    [ ! -e "$dir/consoleinfo.log" ] || fail "$name log save: a log file of $(stat -c %s "$dir/consoleinfo.log") bytes"
    [ "$(ls -A "$dir")" = "$(basename "$binary")" ] || fail "$name log save: left $(ls -A "$dir")"
    echo "ok $name: a log save past the file-size limit shows the error, the program lives"
}

press_under_limit "$chinese" chinese
press_under_limit "$english" english
log_save_under_limit "$chinese" chinese
log_save_under_limit "$english" english
