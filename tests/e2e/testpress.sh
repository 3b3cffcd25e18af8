#!/usr/bin/env bash
# The real program, started with a .dif argument and a config.ini that
# remembers a (fake) game, tests the interior when the test button is
# pressed from the keyboard; the interior is then edited in place and tested
# again, and the game's folder holds the edited one:
# testpress.sh CHINESE ENGLISH FAKEGAME
source "$(dirname "$0")/common.sh"
chinese=$1 english=$2 fakegame=$3
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

press_test() {
    local binary=$1 name=$2
    local dir="$work/$name"
    mkdir -p "$dir/tool" "$dir/game/quorvane/data/interiors" "$dir/levels"
    cp "$fakegame" "$dir/game/game"
    printf 'interior bytes\n' >"$dir/levels/e2e 城堡.dif"
    printf '[PathLoader]\r\ngamepath=%s\r\n\r\n[Config]\r\nrememberpath=true\r\nenablecmdl=false\r\nsavetoclipbrd=false\r\nalwayshm=true\r\n' \
        "$dir/game/game" >"$dir/tool/config.ini"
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
