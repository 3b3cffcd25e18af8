#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real programs press the test button with the game's folder on one
# file system (ext4 here, or a FAT32 or exFAT mount: tests/fs/mounts.sh), one
# row per edition and option and per copy already in the game's folder:
#   placement.sh FILESYSTEM CHINESE ENGLISH FAKEGAME
# FILESYSTEM is local (a temporary folder), fat or exfat (the folder in
# INTERIORTEST_TEST_FAT or INTERIORTEST_TEST_EXFAT; exits 77 where it is not
# mounted). Given the Windows programs (.exe), they run under Wine with the
# game's folder on a drive letter of the Wine prefix: Wine calls every such
# drive NTFS, so the programs cannot learn a FAT drive's two-second step
# from the volume. The chosen interior lies in a temporary folder, last
# written at an even second, so that FAT's two-second and exfat-fuse's
# one-second times store it exactly. What each row expects:
#   first     no copy there: the copy keeps the chosen file's time (the FUSE
#             drivers stamp a renamed file with the moment of the rename); a
#             second press with nothing changed trashes nothing, keeps no
#             .bak and shows no box
#   older     a copy a day older: replaced, nothing kept
#   newer     a copy an hour newer: always overwriting, replaced and kept
#             (trash or .bak; Wine has no Recycle Bin for the programs);
#             otherwise left there (the warning is hidden)
#   edit1.5   an edit 1.5 s and 3 s newer, with other bytes: never destroyed.
#   edit3     Always overwriting, replaced and kept; otherwise left there,
#             or replaced and kept
#   early1.5  the same for an edit 1.5 s newer than a chosen file written
#             0.2 s past an even second: FAT stores the edit 0.2 s before
#             the chosen file, exfat-fuse 0.8 s after; both within a step
# The edits are written fresh and both their times set: the FUSE drivers
# ignore truncation, appending and a change of the write time alone.
# Every row runs; the failed ones are listed at the end.
here=$(cd "$(dirname "$0")" && pwd)
filesystem=$1 chinese=$2 english=$3 fakegame=$4
if [[ $chinese == *.exe ]]; then
    source "$here/lib/wine.sh"
else
    source "$here/lib/common.sh"
fi
case $filesystem in
local) games=$(mktemp -d) ;;
fat | exfat)
    variable=INTERIORTEST_TEST_${filesystem^^}
    mounts=${!variable:-}
    if [ -z "$mounts" ] || [ ! -d "$mounts" ] || ! mountpoint -q "$mounts" 2>/dev/null; then
        reason=$(cat "$mounts.skip" 2>/dev/null || echo "$variable names no mounted folder")
        echo "Skipped: no $filesystem mount here: $reason" >&2
        exit 77
    fi
    games=$(mktemp -d -p "$mounts" placement.XXXXXX)
    ;;
*) fail "no such file system: $filesystem" ;;
esac
work=$(mktemp -d)
pid=
uid=$(id -u)
chosen_time=$(date -u -d '2024-05-06 10:20:30' +%s)

# The folders a kept copy may be in: the tool's trash (XDG_DATA_HOME), a
# trash at the top of the mount, and the interiors folder itself (.bak).
kept_places() {
    local top
    top=$(stat -c %m "$interiors" 2>/dev/null || echo /)
    printf '%s\n' "$data/Trash/files" "$top/.Trash-$uid/files" "$top/.Trash/$uid/files" "$interiors"
}

# kept_copies: the files other than the copy that hold the bytes $1.
kept_copies() {
    local place file
    while IFS= read -r place; do
        [ -d "$place" ] || continue
        for file in "$place"/*; do
            [ -f "$file" ] && [ "$file" != "$copy" ] || continue
            [ "$(cat "$file")" = "$1" ] && echo "$file"
        done
    done < <(kept_places)
}

# kept_names: anything under the interior's name kept beside it or in a
# trash (a .bak, a trash entry).
kept_names() {
    local place
    while IFS= read -r place; do
        [ -d "$place" ] || continue
        find "$place" -maxdepth 1 -name "$name?*" -print
    done < <(kept_places)
}

# What a row does on each system, one block each:
#   game_path GAME          puts the fake game in the folder GAME and prints
#                           its path as the program is to find it
#   start_row BINARY FOLDER INTERIOR
#                           starts a copy of BINARY in FOLDER with INTERIOR
#                           and sets $pid and $window
#   push_button             presses the test button
#   boxes                   prints how many of its boxes show
#   focus_box               gives the keyboard to the box
#   stop_row                ends the program
if [[ $chinese == *.exe ]]; then
    # The Windows programs, in the Wine prefix that scripts/wine-run uses,
    # with $games mapped to the first free drive letter from F on.
    export WINEPREFIX=${WINEPREFIX:-${INTERIORTEST_WINDOWS_BUILD_DIR:-$root/build-windows}/wineprefix}
    [ -d "$WINEPREFIX/dosdevices" ] || "$wine_run" cmd /c exit >/dev/null 2>&1 || true
    [ -d "$WINEPREFIX/dosdevices" ] || fail "no Wine prefix at $WINEPREFIX"
    # A run that was killed leaves its letter pointing at a folder now
    # gone; Wine would look there on every start.
    for link in "$WINEPREFIX"/dosdevices/?:; do
        if [ -L "$link" ] && [[ $(readlink "$link") == */placement.* ]] && [ ! -e "$link" ]; then
            rm -f "$link"
        fi
    done
    letter=
    for candidate in f g h i j k l m n o p q r s t u v w x y; do
        if [ ! -e "$WINEPREFIX/dosdevices/$candidate:" ] && [ ! -L "$WINEPREFIX/dosdevices/$candidate:" ]; then
            letter=$candidate
            break
        fi
    done
    [ -n "$letter" ] || fail "no free drive letter in $WINEPREFIX"
    ln -s "$games" "$WINEPREFIX/dosdevices/$letter:"
    trap 'wineserver -k 2>/dev/null || true; rm -f "$WINEPREFIX/dosdevices/$letter:"; rm -rf "$work" "$games"' EXIT
    echo "the game folders $games are drive ${letter^^}:"

    game_path() {
        cp "$fakegame" "$1/game.exe"
        local inside=${1#"$games"}
        echo "${letter^^}:${inside//\//\\}\\game.exe"
    }
    start_row() {
        local exe
        exe=$(basename "$1")
        cp "$1" "$2/$exe"
        (cd "$2" && exec "$wine_run" "./$exe" "$(winepath -w "$3" 2>/dev/null)") >"$2/program.out" 2>&1 &
        pid=$!
        find_window "$(caption_of "$exe")" || fail "no window from $exe: $(cat "$2/program.out")"
        client_frame
    }
    # Clicked: the button runs the window's whole width along its foot.
    # (Under Wine, a space from the keyboard after a box did not reach it.)
    push_button() {
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        xdotool mousemove --window "$window" $((346 + border)) $((236 + caption)) click 1
    }
    # The boxes are captioned with the edition's name; the window is not.
    box_windows() { xdotool search --onlyvisible --name "DIF Shape Tester" 2>/dev/null || true; }
    boxes() { box_windows | wc -l; }
    focus_box() {
        local box
        box=$(box_windows | head -n 1)
        [ -z "$box" ] || xdotool windowactivate --sync "$box" 2>/dev/null || true
        sleep 0.5
    }
    stop_row() {
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    }
else
    trap 'rm -rf "$work" "$games"' EXIT
    game_path() {
        cp "$fakegame" "$1/game"
        echo "$1/game"
    }
    start_row() {
        start_focused "$@"
        # From the first control: Set Path, Set File, then the test button.
        xdotool key Tab Tab Tab
    }
    push_button() {
        xdotool windowfocus --sync "$window"
        xdotool key space
    }
    boxes() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | wc -l; }
    focus_box() { sleep 0.3; }
    stop_row() { stop_program; }
fi

# press: the test button, then until the game has written
# its record (returns 1 when it has not) or a box shows (returns 2).
press() {
    rm -f "$record"
    push_button
    for _ in $(seq 1 200); do
        [ -s "$record" ] && grep -q '^end' "$record" && return 0
        [ "$(boxes)" -eq 0 ] || return 2
        sleep 0.1
    done
    return 1
}

# answer_box: Enter closes the box, then the game starts.
answer_box() {
    focus_box
    xdotool key Return
    for _ in $(seq 1 200); do
        [ -s "$record" ] && grep -q '^end' "$record" && return 0
        sleep 0.1
    done
    return 1
}

# row MODE SCENARIO: one press (two for first); prints why it failed.
row() {
    local mode=$1 scenario=$2
    local dir="$work/$mode-$scenario"
    local game="$games/$mode-$scenario"
    # Named for this run too: a trash at the top of a mount outlives it.
    name="$filesystem-$mode-$scenario-${games##*/}.dif"
    interiors="$game/quorvane/data/interiors"
    copy="$interiors/$name"
    data="$dir/data"
    record="$game/fakegame-record.txt"
    mkdir -p "$dir/tool" "$dir/levels" "$data" "$interiors"
    local gamepath
    gamepath=$(game_path "$game")
    local interior="$dir/levels/$name" bytes="chosen interior of $name" edit="edit of $name"
    printf '%s' "$bytes" >"$interior"
    local written= chosen_written=$chosen_time
    [ "$scenario" != early1.5 ] || chosen_written=$chosen_time.2
    touch -d "@$chosen_written" "$interior"
    case $scenario in
    older) written=$((chosen_time - 86400)) ;;
    newer) written=$((chosen_time + 3600)) ;;
    edit1.5) written=$((chosen_time + 1)).5 ;;
    edit3) written=$((chosen_time + 3)) ;;
    early1.5) written=$((chosen_time + 1)).7 ;;
    esac
    if [ -n "$written" ]; then
        printf '%s' "$edit" >"$copy"
        touch -d "@$written" "$copy"
    fi
    local binary=$chinese cover=false hide=true
    [ "$mode" = english ] && binary=$english
    [ "$mode" = chinese-cover ] && cover=true
    # The first press shows its box (where the copy is new), so that the
    # second one is seen to show none.
    [ "$scenario" = first ] && hide=false
    config_ini "$gamepath" alwayshm="$hide" alwayscover="$cover" >"$dir/tool/config.ini"
    XDG_DATA_HOME="$data" start_row "$binary" "$dir/tool" "$interior"
    local status=0
    press || status=$?
    if [ "$scenario" = first ] && [ $status -eq 2 ]; then
        status=0
        answer_box || status=1
    fi
    case $status in
    1) echo "the game was not started: $(cat "$dir/tool/program.out")"; return ;;
    2) echo "a box showed"; return ;;
    esac
    local there
    there=$(cat "$copy" 2>/dev/null) || { echo "no copy in the game's folder"; return; }
    case $scenario in
    first)
        [ "$there" = "$bytes" ] || { echo "the copy holds: $there"; return; }
        local stored
        stored=$(stat -c %Y "$copy")
        [ "$stored" -eq "$chosen_time" ] ||
            echo "the copy's stored time is $(date -u -d "@$stored" +%T), the chosen file's $(date -u -d "@$chosen_time" +%T)"
        press || status=$?
        case $status in
        1) echo "second press: the game was not started"; return ;;
        2) echo "second press, nothing changed: a box showed"; return ;;
        esac
        [ "$(cat "$copy")" = "$bytes" ] || echo "second press: the copy holds: $(cat "$copy")"
        [ -z "$(kept_names)" ] || echo "second press, nothing changed: kept $(kept_names | tr '\n' ' ')"
        ;;
    older)
        [ "$there" = "$bytes" ] || echo "the older copy was not replaced: $there"
        [ -z "$(kept_names)" ] || echo "the older copy was kept: $(kept_names | tr '\n' ' ')"
        ;;
    *)
        local kept count
        kept=$(kept_copies "$edit")
        count=$(grep -c . <<<"$kept" || true)
        if [ "$there" = "$edit" ]; then
            [ "$mode" != chinese-cover ] || echo "always overwriting, the copy there was left"
            [ "$count" -eq 0 ] || echo "left there and also kept: $kept"
        elif [ "$there" = "$bytes" ]; then
            [ "$count" -eq 1 ] || echo "the copy there was destroyed: replaced, and kept $count times"
            [ "$scenario" != newer ] || [ "$mode" = chinese-cover ] ||
                echo "not always overwriting, a newer copy was replaced"
        else
            echo "the game's folder holds: $there"
        fi
        ;;
    esac
}

failed=()
for mode in chinese-cover chinese english; do
    for scenario in first older newer edit1.5 edit3 early1.5; do
        # A row of its own: its program ends with it, whatever it found.
        result=$(trap stop_row EXIT; row "$mode" "$scenario" 2>&1)
        if [ -z "$result" ]; then
            echo "ok $filesystem $mode $scenario"
        else
            echo "FAIL $filesystem $mode $scenario: ${result//$'\n'/; }"
            failed+=("$mode $scenario")
        fi
    done
done
[ ${#failed[@]} -eq 0 ] || fail "${#failed[@]} rows on $filesystem: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
