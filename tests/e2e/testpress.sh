#!/usr/bin/env bash
# The real program, started with a .dif argument and a config.ini that
# remembers a (fake) game, tests the interior when the test button is
# pressed from the keyboard: testpress.sh CHINESE ENGLISH FAKEGAME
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
    for _ in $(seq 1 100); do
        grep -q '^end$' "$record" 2>/dev/null && break
        sleep 0.1
    done
    stop_program
    [ -f "$record" ] || fail "$name: the game was not started: $(cat "$dir/tool/program.out")"
    local expected
    expected=$(printf 'cwd=%s\narg=-test\narg=e2e 城堡.dif\nend' "$dir/game")
    [ "$(cat "$record")" = "$expected" ] || fail "$name: game record: $(cat "$record")"
    cmp -s "$dir/levels/e2e 城堡.dif" "$dir/game/quorvane/data/interiors/e2e 城堡.dif" ||
        fail "$name: interior not copied"
    echo "ok $name: game started with the interior, copy in place"
}

press_test "$chinese" chinese
press_test "$english" english
