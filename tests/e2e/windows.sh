#!/usr/bin/env bash
# The Windows program under Wine on the X display: its window shows with its
# caption and size, the test button pressed from the keyboard places the
# interior and starts the (Windows) fake game in the game's folder with the
# command line as built. A screenshot is kept for people to look at.
# windows.sh INTERIORTEST.EXE FAKEGAME.EXE SCREENSHOT_DIR
set -euo pipefail
program=$1 fakegame=$2 shots=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run="$root/scripts/wine-run"
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run" >&2; exit 1; }
fail() { echo "FAIL: $*" >&2; exit 1; }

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
window=$(timeout 120 xdotool search --sync --onlyvisible --name 'Zelnith \*\.DIF' 2>/dev/null | head -n 1) ||
    fail "no window: $(cat "$work/program.out")"
sleep 2
read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
echo "window $window: ${width}x${height}"
[ "$width" = 692 ] && [ "$height" = 272 ] || fail "window is ${width}x${height}, not 692x272"
import -window "$window" "$shots/interiortest-windows.png"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# From the first control: Set Path, Set File, then the test button.
xdotool key --delay 150 Tab Tab Tab space
record="$work/game/fakegame-record.txt"
for _ in $(seq 1 200); do
    grep -q '^end$' "$record" 2>/dev/null && break
    sleep 0.1
done
[ -f "$record" ] || fail "the game was not started: $(cat "$work/program.out")"
cat "$record"
expected=$(printf 'cwd=%s\ncmdline="%s" -test "%s"\narg=-test\narg=%s\nend' \
    "$(winepath -w "$work/game")" "$game_win" "$interior" "$interior")
[ "$(tr -d '\r' <"$record")" = "$expected" ] || fail "game record, expected: $expected"
cmp -s "$work/levels/$interior" "$work/game/quorvane/data/interiors/$interior" ||
    fail "interior not placed"
echo "ok: the Windows program placed the interior and started the game"
