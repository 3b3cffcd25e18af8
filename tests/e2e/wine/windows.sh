#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program under Wine on the X display: its window shows with its
# caption and size, the test button pressed from the keyboard places the
# interior and starts the (Windows) fake game in the game's folder with the
# command line as built. A second press, always overwriting, replaces a copy
# edited in the game's folder after the interior and keeps that copy beside
# it (Wine's shell moves nothing to a Recycle Bin for the program). A
# screenshot is kept for people to look at. Then files are dragged onto it
# from a real X client, which Wine hands to the program as an OLE drop: a
# file of another type is refused at the drag, the game and another
# interior dropped are taken, and the test button starts the game with the
# dropped interior.
# windows.sh INTERIORTEST.EXE FAKEGAME.EXE SCREENSHOT_DIR [DRAGSOURCE]
source "$(dirname "$0")/../lib/wine.sh"
source "$(dirname "$0")/../lib/drag.sh"
program=$1 fakegame=$2 shots=$3 dragsource=${4:-}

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
config_ini "$game_win" alwayscover=true >"$work/tool/config.ini"

(cd "$work/tool" && exec "$wine_run" ./interiortest.exe "$(winepath -w "$work/levels/$interior")") \
    >"$work/program.out" 2>&1 &
pid=$!
find_window || fail "no window: $(cat "$work/program.out")"
client_frame
echo "window $window: ${width}x${height}"
[ $((width - 2 * border)) = 692 ] && [ "$border" -ge 0 ] && [ "$border" -le 16 ] &&
    [ "$caption" -ge "$border" ] && [ "$caption" -le 48 ] ||
    fail "window is ${width}x${height}, not 692x272 within a frame"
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

# The copy in the game's folder edited after the interior, which is older.
copy="$work/game/quorvane/data/interiors/$interior"
touch -d '2024-05-06 10:20:30' "$work/levels/$interior"
printf 'edited in the game folder\r\n' >"$copy"
# The test button, clicked: it runs the window's whole width along its foot.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" $((346 + border)) $((236 + caption)) click 1
for _ in $(seq 1 200); do
    [ "$(grep -c '^end' "$record")" -ge 2 ] && break
    sleep 0.1
done
[ "$(grep -c '^end' "$record")" -ge 2 ] || fail "the game was not started again"
cmp -s "$work/levels/$interior" "$copy" || fail "the second press did not place the interior"
kept=$(cd "$work/game/quorvane/data/interiors" && ls -A | grep -v -x -F "$interior" || true)
[[ "$kept" =~ ^"$interior".[0-9]{8}-[0-9]{6}.bak$ ]] ||
    fail "the game's folder holds besides the interior: $kept"
[ "$(tr -d '\r' <"$work/game/quorvane/data/interiors/$kept")" = "edited in the game folder" ] ||
    fail "$kept holds: $(cat "$work/game/quorvane/data/interiors/$kept")"
echo "ok: the newer copy in the game's folder is kept beside the interior as $kept"

if [ ! -x "$dragsource" ]; then
    echo "SKIP: no drop under Wine: no drag source at '$dragsource' (build the Linux tests first)"
    exit 77
fi
dropped="e2e 拖放 2.dif"
printf 'dropped bytes\r\n' >"$work/levels/$dropped"
printf 'other bytes\r\n' >"$work/levels/castle.DIF"
# Another game, so that the record shows which one was started.
game2="$work/game 2"
mkdir -p "$game2/quorvane/data/interiors"
cp "$fakegame" "$game2/game.exe"
eval "$(xdotool getwindowgeometry --shell "$window")"
X=$((X + border)) Y=$((Y + caption)) # the client area's corner
page_x=$((X + 360)) page_y=$((Y + 72)) button_x=$((X + 348)) button_y=$((Y + 238))
expect_drag ignore "$dragsource" "$button_x" "$button_y" "$work/levels/castle.DIF"
expect_drag ignore "$dragsource" "$button_x" "$button_y" "$work/levels/$dropped" "$game2/game.exe"
expect_drag copy "$dragsource" "$page_x" "$page_y" "$game2/game.exe"
sleep 0.5
expect_drag copy "$dragsource" "$button_x" "$button_y" "$work/levels/$dropped"
sleep 0.5
xdotool mousemove --sync "$button_x" "$button_y" click 1
record2="$game2/fakegame-record.txt"
for _ in $(seq 1 200); do
    grep -q '^end' "$record2" 2>/dev/null && break
    sleep 0.1
done
[ -f "$record2" ] || fail "the dropped game was not started: $(cat "$work/program.out")"
expected=$(printf 'cwd=%s\ncmdline="%s" -test "%s"\narg=-test\narg=%s\nend' \
    "$(winepath -w "$game2")" "$(winepath -w "$game2/game.exe")" "$dropped" "$dropped")
[ "$(tr -d '\r' <"$record2")" = "$expected" ] ||
    fail "game record after the drop: $(cat "$record2"), expected: $expected"
cmp -s "$work/levels/$dropped" "$game2/quorvane/data/interiors/$dropped" ||
    fail "dropped interior not placed"
echo "ok: the Windows program took the game and the interior dropped from an X client"
