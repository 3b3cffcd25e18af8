#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The log page from the keyboard of the real program: Ctrl+Shift+Tab turns
# to it, Tab leaves the log panel for its buttons, Enter presses them.
#   keyboard.sh CHINESE ENGLISH
source "$(dirname "$0")/../lib/common.sh"
chinese=$1 english=$2
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

keyboard_test() {
    local binary=$1 name=$2
    local dir="$work/$name"
    start_focused "$binary" "$dir"
    # From the tabs: back round to the log page, into the panel, type there.
    xdotool key --delay 100 ctrl+shift+Tab Tab numbersign
    if [ "$name" = chinese ]; then
        # On past the save button to the flag listing, Enter; then back.
        xdotool key --delay 100 Tab Tab Return shift+Tab
    else
        xdotool key --delay 100 Tab
    fi
    xdotool key Return
    local log="$dir/consoleinfo.log" tries=0
    until [ -f "$log" ]; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "$name: Enter on the save button saved nothing: $(cat "$dir/program.out")"
        sleep 0.1
    done
    # The message box about the save closes with Enter too.
    sleep 0.5
    xdotool key Return
    sleep 0.3
    stop_program
    if grep -q $'\t' "$log"; then fail "$name: a tab went into the log"; fi
    [ "$(tr -cd '#' <"$log")" = '#' ] || fail "$name: the typed # is not in the log"
    if [ "$name" = chinese ]; then
        grep -q '^变量数值检测开始' "$log" || fail "$name: Enter on the listing button listed nothing"
    fi
    tail -n 1 "$log" | grep -q '^consoleinfo.log保存完成' || fail "$name: log ends with $(tail -n 1 "$log")"
    echo "ok $name: Tab, Enter and Ctrl+Shift+Tab on the log page"
}

keyboard_test "$chinese" chinese
keyboard_test "$english" english
