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
# mounted). The chosen interior lies in a temporary folder, last written at
# an even second, so that FAT's two-second and exfat-fuse's one-second
# times store it exactly. What each row expects:
#   first     no copy there: the copy keeps the chosen file's time; a second
#             press with nothing changed trashes nothing, keeps no .bak and
#             shows no box
#   older     a copy a day older: replaced, nothing kept
#   newer     a copy an hour newer: always overwriting, replaced and kept
#             (trash or .bak); otherwise left there (the warning is hidden)
#   edit1.5   an edit 1.5 s and 3 s newer, with other bytes: never destroyed.
#   edit3     Always overwriting, replaced and kept; otherwise left there,
#             or replaced and kept
#   early1.4  the same for an edit 1.4 s newer than a chosen file written
#             0.5 s past an even second: FAT stores the edit 0.5 s before
#             the chosen file, exfat-fuse 0.5 s after; both within a step
# The edits are written fresh and both their times set: the FUSE drivers
# ignore truncation, appending and a change of the write time alone.
# Every row runs; the failed ones are listed at the end.
source "$(dirname "$0")/../lib/common.sh"
filesystem=$1 chinese=$2 english=$3 fakegame=$4
case $filesystem in
local) root=$(mktemp -d) ;;
fat | exfat)
    variable=INTERIORTEST_TEST_${filesystem^^}
    mounts=${!variable:-}
    if [ -z "$mounts" ] || [ ! -d "$mounts" ] || ! mountpoint -q "$mounts" 2>/dev/null; then
        reason=$(cat "$mounts.skip" 2>/dev/null || echo "$variable names no mounted folder")
        echo "Skipped: no $filesystem mount here: $reason" >&2
        exit 77
    fi
    root=$(mktemp -d -p "$mounts" placement.XXXXXX)
    ;;
*) fail "no such file system: $filesystem" ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work" "$root"' EXIT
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

boxes() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | wc -l; }

# press: the test button from the keyboard, then until the game has written
# its record (returns 1 when it has not) or a box shows (returns 2).
press() {
    rm -f "$record"
    xdotool windowfocus --sync "$window"
    xdotool key space
    for _ in $(seq 1 100); do
        [ -s "$record" ] && grep -q '^end$' "$record" && return 0
        [ "$(boxes)" -eq 0 ] || return 2
        sleep 0.1
    done
    return 1
}

# answer_box: Enter closes the box, then the game starts.
answer_box() {
    sleep 0.3
    xdotool key Return
    for _ in $(seq 1 100); do
        [ -s "$record" ] && grep -q '^end$' "$record" && return 0
        sleep 0.1
    done
    return 1
}

# row MODE SCENARIO: one press (two for first); prints why it failed.
row() {
    local mode=$1 scenario=$2
    local dir="$work/$mode-$scenario"
    local game="$root/$mode-$scenario"
    name="$filesystem-$mode-$scenario.dif"
    interiors="$game/quorvane/data/interiors"
    copy="$interiors/$name"
    data="$dir/data"
    record="$game/fakegame-record.txt"
    mkdir -p "$dir/tool" "$dir/levels" "$data" "$interiors"
    cp "$fakegame" "$game/game"
    local interior="$dir/levels/$name" bytes="chosen interior of $name" edit="edit of $name"
    printf '%s' "$bytes" >"$interior"
    local written= chosen_written=$chosen_time
    [ "$scenario" != early1.4 ] || chosen_written=$chosen_time.5
    touch -d "@$chosen_written" "$interior"
    case $scenario in
    older) written=$((chosen_time - 86400)) ;;
    newer) written=$((chosen_time + 3600)) ;;
    edit1.5) written=$((chosen_time + 1)).5 ;;
    edit3) written=$((chosen_time + 3)) ;;
    early1.4) written=$((chosen_time + 1)).9 ;;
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
    config_ini "$game/game" alwayshm="$hide" alwayscover="$cover" >"$dir/tool/config.ini"
    XDG_DATA_HOME="$data" start_focused "$binary" "$dir/tool" "$interior"
    # From the first control: Set Path, Set File, then the test button.
    xdotool key Tab Tab Tab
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
    for scenario in first older newer edit1.5 edit3 early1.4; do
        # A row of its own: its program ends with it, whatever it found.
        result=$(trap stop_program EXIT; row "$mode" "$scenario" 2>&1)
        if [ -z "$result" ]; then
            echo "ok $filesystem $mode $scenario"
        else
            echo "FAIL $filesystem $mode $scenario: ${result//$'\n'/; }"
            failed+=("$mode $scenario")
        fi
    done
done
[ ${#failed[@]} -eq 0 ] || fail "${#failed[@]} rows on $filesystem: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
