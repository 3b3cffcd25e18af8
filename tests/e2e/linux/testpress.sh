#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program, started with a .dif argument and a config.ini that
# remembers a (fake) game, tests the interior when the test button is
# pressed from the keyboard; the interior is then edited in place and tested
# again, and the game's folder holds the edited one. Then the Chinese
# edition, always overwriting, replaces a copy edited in the game's folder
# after the interior, and the user's trash holds that copy (under the
# .bak name it was swapped out to):
# testpress.sh CHINESE ENGLISH FAKEGAME
source "$(dirname "$0")/../lib/common.sh"
chinese=$1 english=$2 fakegame=$3
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

press_test() {
    local binary=$1 name=$2
    local dir="$work/$name"
    mkdir -p "$dir/tool" "$dir/game/quorvane/data/interiors" "$dir/levels"
    cp "$fakegame" "$dir/game/game"
    printf 'interior bytes\n' >"$dir/levels/e2e 城堡.dif"
    config_ini "$dir/game/game" >"$dir/tool/config.ini"
    start_program "$binary" "$dir/tool" "$dir/levels/e2e 城堡.dif"
    xdotool windowfocus --sync "$window"
    # From the first control: Set Path, Set File, then the test button.
    xdotool key Tab Tab Tab space
    local record="$dir/game/fakegame-record.txt"
    wait_for_records "$record" 1
    [ -f "$record" ] || fail "$name: the game was not started: $(cat "$dir/tool/program.out")"
    local interior="$dir/levels/e2e 城堡.dif" copy="$dir/game/quorvane/data/interiors/e2e 城堡.dif"
    cmp -s "$interior" "$copy" || fail "$name: interior not copied"

    # Edit where it was made, a little later, and test again: the focus is
    # still on the test button.
    sleep 2
    printf 'interior bytes, edited\n' >"$interior"
    xdotool windowfocus --sync "$window"
    xdotool key space
    wait_for_records "$record" 2
    stop_program
    local expected
    expected=$(printf 'cwd=%s\narg=-test\narg=e2e 城堡.dif\nend' "$dir/game")
    [ "$(cat "$record")" = "$(printf '%s\n%s' "$expected" "$expected")" ] ||
        fail "$name: game records: $(cat "$record")"
    [ "$(cat "$copy")" = "interior bytes, edited" ] ||
        fail "$name: the game's folder holds: $(cat "$copy")"
    echo "ok $name: game started twice, the edited interior in place for the second"
}

# wait_for_records FILE COUNT: until the fake game has written COUNT records.
wait_for_records() {
    for _ in $(seq 1 100); do
        [ "$(grep -c '^end$' "$1" 2>/dev/null)" -ge "$2" ] 2>/dev/null && return
        sleep 0.1
    done
}

press_test "$chinese" chinese
press_test "$english" english

# newer_copy_to_trash BINARY: the copy in the game's folder was edited after
# the chosen interior; always overwriting, the test puts the interior there
# and the edited copy in the freedesktop trash, with where it came from.
newer_copy_to_trash() {
    local binary=$1 name=newer-copy
    local dir="$work/$name"
    local interiors="$dir/game/quorvane/data/interiors"
    mkdir -p "$dir/tool" "$interiors" "$dir/levels" "$dir/data"
    cp "$fakegame" "$dir/game/game"
    local interior="$dir/levels/e2e 城堡.dif" copy="$interiors/e2e 城堡.dif"
    printf 'interior bytes\n' >"$interior"
    touch -d '2024-05-06 10:20:30' "$interior"
    printf 'edited in the game folder\n' >"$copy"
    config_ini "$dir/game/game" alwayscover=true >"$dir/tool/config.ini"
    XDG_DATA_HOME="$dir/data" start_program "$binary" "$dir/tool" "$interior"
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab Tab space
    local record="$dir/game/fakegame-record.txt"
    wait_for_records "$record" 1
    stop_program
    [ -f "$record" ] || fail "$name: the game was not started: $(cat "$dir/tool/program.out")"
    cmp -s "$interior" "$copy" || fail "$name: the game's folder holds: $(cat "$copy")"
    # The replaced copy was swapped out under its .bak name, and went to the
    # trash under that name.
    local trashed=("$dir/data/Trash/files/e2e 城堡.dif."*.bak)
    [ ${#trashed[@]} -eq 1 ] && [ "$(cat "${trashed[0]}" 2>/dev/null)" = "edited in the game folder" ] ||
        fail "$name: the trash holds: $(ls -R "$dir/data")"
    local from
    local kept
    kept=$(basename "${trashed[0]}")
    from=$(sed -n 's/^Path=//p' "$dir/data/Trash/info/$kept.trashinfo" |
        python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.stdin.read().strip()))')
    [ "$from" = "$interiors/$kept" ] || fail "$name: the trash says it came from: $from"
    [ "$(ls -A "$interiors")" = "e2e 城堡.dif" ] || fail "$name: the game's folder: $(ls -A "$interiors")"
    echo "ok $name: the edited copy is in the trash, restorable to $interiors/$kept"
}

newer_copy_to_trash "$chinese"
