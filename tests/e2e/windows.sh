#!/usr/bin/env bash
# The Windows program under Wine on the X display: its window shows with its
# caption and size, the test button pressed from the keyboard places the
# interior and starts the (Windows) fake game in the game's folder with the
# command line as built. A screenshot is kept for people to look at.
# windows.sh INTERIORTEST.EXE FAKEGAME.EXE SCREENSHOT_DIR
source "$(dirname "$0")/wine.sh"
program=$1 fakegame=$2 shots=$3

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/tool" "$work/game/quorvane/data/interiors" "$work/levels" "$shots"
cp "$program" "$work/tool/interiortest.exe"
cp "$fakegame" "$work/game/game.exe"
interior="e2e 城堡.dif"
printf 'interior bytes\r\n' >"$work/levels/$interior"
# The game as a Windows path, remembered in config.ini; no advice messages.
game_win=$(winepath -w "$work/game/game.exe" 2>/dev/null)
printf '[PathLoader]\r\ngamepath=%s\r\n\r\n[Config]\r\nrememberpath=true\r\nenablecmdl=false\r\nsavetoclipbrd=false\r\nalwayshm=true\r\nalwayscover=true\r\n' \
    "$game_win" >"$work/tool/config.ini"

(cd "$work/tool" && exec "$wine_run" ./interiortest.exe "$(winepath -w "$work/levels/$interior")") \
    >"$work/program.out" 2>&1 &
pid=$!
find_window || fail "no window: $(cat "$work/program.out")"
read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
echo "window $window: ${width}x${height}"
[ "$width" = 692 ] && [ "$height" = 272 ] || fail "window is ${width}x${height}, not 692x272"
import -window "$window" "$shots/interiortest-windows.png"

record="$work/game/fakegame-record.txt"
press_test "$record"
[ -f "$record" ] || fail "the game was not started: $(cat "$work/program.out")"
cat "$record"
expected=$(printf 'cwd=%s\ncmdline="%s" -test "%s"\narg=-test\narg=%s\nend' \
    "$(winepath -w "$work/game")" "$game_win" "$interior" "$interior")
[ "$(tr -d '\r' <"$record")" = "$expected" ] || fail "game record, expected: $expected"
cmp -s "$work/levels/$interior" "$work/game/quorvane/data/interiors/$interior" ||
    fail "interior not placed"
echo "ok: the Windows program placed the interior and started the game"
