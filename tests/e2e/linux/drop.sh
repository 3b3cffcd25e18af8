#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Files dragged from a real X client (the drag source built with the tests)
# onto the real program, with real mouse moves: what the window refuses is
# answered "ignore" at the drag; the game dropped over the start page is
# set, with the advice in a real message box, and while that box is open
# the window takes nothing; the interior dropped over the test button, then
# a click on it, starts the game with that interior:
# drop.sh CHINESE ENGLISH FAKEGAME DRAGSOURCE
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/drag.sh"
chinese=$1 english=$2 fakegame=$3 dragsource=$4
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

# close_box: waits for a message box of the program and presses its button.
close_box() {
    local box=
    for _ in $(seq 1 100); do
        box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | head -n 1) &&
            [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "$name: no message box: $(cat "$dir/tool/program.out")"
    sleep 0.3
    xdotool windowfocus --sync "$box" key Return
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "$name: the message box stayed open"
}

drop_test() {
    local binary=$1
    name=$2
    dir="$work/$name"
    mkdir -p "$dir/tool" "$dir/game/quorvane/data/interiors" "$dir/levels/rooms.dif"
    cp "$fakegame" "$dir/game/game"
    local interior="$dir/levels/e2e 城堡.dif"
    printf 'interior bytes\n' >"$interior"
    printf 'other bytes\n' >"$dir/levels/castle.DIF"
    # No config.ini: choosing a game brings the advice to remember it.
    start_program "$binary" "$dir/tool"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local page_x=$((X + 360)) page_y=$((Y + 72)) button_x=$((X + 348)) button_y=$((Y + 238))

    expect_drag ignore "$dragsource" "$button_x" "$button_y" "$dir/levels/castle.DIF"
    expect_drag ignore "$dragsource" "$button_x" "$button_y" "$dir/levels/rooms.dif"
    expect_drag ignore "$dragsource" "$button_x" "$button_y" "$interior" "$dir/game/game"
    expect_drag ignore "$dragsource" "$page_x" "$page_y" "https://example.com/castle.dif"

    # The source hears its drop taken before the advice shows.
    expect_drag copy "$dragsource" "$page_x" "$page_y" "$dir/game/game"
    sleep 0.5
    expect_drag ignore "$dragsource" "$button_x" "$button_y" "$interior"
    close_box

    expect_drag copy "$dragsource" "$button_x" "$button_y" "$interior"
    sleep 0.3
    xdotool mousemove --sync "$button_x" "$button_y" click 1
    # The copy is done; the game starts once its message is closed.
    close_box
    local record="$dir/game/fakegame-record.txt"
    for _ in $(seq 1 100); do
        grep -q '^end$' "$record" 2>/dev/null && break
        sleep 0.1
    done
    stop_program
    [ -f "$record" ] || fail "$name: the game was not started: $(cat "$dir/tool/program.out")"
    local expected
    expected=$(printf 'cwd=%s\narg=-test\narg=e2e 城堡.dif\nend' "$dir/game")
    [ "$(cat "$record")" = "$expected" ] || fail "$name: game record: $(cat "$record")"
    cmp -s "$interior" "$dir/game/quorvane/data/interiors/e2e 城堡.dif" ||
        fail "$name: interior not copied"
    echo "ok $name: refused drags answered ignore; the dropped game and interior were tested"
}

drop_test "$chinese" chinese
drop_test "$english" english
