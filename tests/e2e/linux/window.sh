#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts each edition, finds its window by its caption, checks its size and
# keeps screenshots of it: each of its four pages, turned with Ctrl+Tab, and
# the start page with a Chinese and a Latin game path and interior, before
# and after the test button has put the command into the viewer.
#   window.sh CHINESE ENGLISH FAKEGAME SCREENSHOT_DIR
source "$(dirname "$0")/../lib/common.sh"
chinese=$1 english=$2 fakegame=$3 shots=$4
mkdir -p "$shots"
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

# shoot FILE: a screenshot of the window once it shows more than a blank
# area (the window is mapped before it is painted).
shoot() {
    local tries=0
    while :; do
        import -window "$window" "$1"
        [ "$(convert "$1" -format '%[fx:standard_deviation>0.02]' info:)" = 1 ] && break
        tries=$((tries + 1))
        [ $tries -lt 40 ] || fail "$(basename "$1"): the window stays blank"
        sleep 0.25
    done
}

# differs A B: true when the two pictures differ in more than a few pixels.
differs() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    [ "${count%% *}" -gt 100 ]
}

check_edition() {
    local binary=$1 caption=$2 name=$3
    mkdir -p "$work/$name"
    start_program "$binary" "$work/$name"
    local found
    found=$(xdotool search --onlyvisible --name "$(printf '%s' "$caption" | sed 's/[.*]/\\&/g')" | head -n 1)
    [ "$found" = "$window" ] || fail "$name: no window with the caption '$caption'"
    [ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "$name: caption differs"
    xdotool getwindowgeometry "$window" | grep -q "Geometry: 692x272" ||
        fail "$name: size $(xdotool getwindowgeometry "$window")"
    shoot "$shots/$name.png"
    cp "$shots/$name.png" "$shots/$name-page1.png"
    # The other pages, one Ctrl+Tab each.
    xdotool windowfocus --sync "$window"
    local page previous="$shots/$name-page1.png"
    for page in 2 3 4; do
        xdotool key ctrl+Tab
        sleep 0.5
        shoot "$shots/$name-page$page.png"
        differs "$previous" "$shots/$name-page$page.png" || fail "$name: Ctrl+Tab did not turn to page $page"
        previous="$shots/$name-page$page.png"
    done
    stop_program
    # Closing right after start writes nothing beside the program.
    [ -z "$(ls "$work/$name" | grep -v -e "^$(basename "$binary")\$" -e '^program.out$')" ] ||
        fail "$name: files written: $(ls "$work/$name")"
    echo "ok $name: window '$caption' 692x272, four pages, screenshots $shots/$name-page*.png"
}

# The start page with a game and an interior chosen: the game path from
# config.ini, the interior from the command line. The test button (reached
# with Tab and pressed with Enter) puts the command on the clipboard and
# into the viewer.
check_paths() {
    local binary=$1 name=$2 kind=$3 gamefolder=$4 interior=$5
    local dir="$work/$name-$kind"
    mkdir -p "$dir/tool" "$dir/$gamefolder/quorvane/data/interiors" "$dir/levels"
    cp "$fakegame" "$dir/$gamefolder/Zelnith.exe"
    printf 'interior bytes\n' >"$dir/levels/$interior"
    config_ini "$dir/$gamefolder/Zelnith.exe" savetoclipbrd=true >"$dir/tool/config.ini"
    start_program "$binary" "$dir/tool" "$dir/levels/$interior"
    shoot "$shots/$name-page1-$kind.png"
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab Tab Return
    local tries=0
    until [ -f "$dir/$gamefolder/quorvane/data/interiors/$interior" ]; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "$name $kind: the test button did not place the interior"
        sleep 0.1
    done
    sleep 0.5
    shoot "$shots/$name-page1-$kind-command.png"
    differs "$shots/$name-page1-$kind.png" "$shots/$name-page1-$kind-command.png" ||
        fail "$name $kind: the viewer did not change"
    stop_program
    echo "ok $name $kind paths: screenshots $shots/$name-page1-$kind*.png"
}

check_edition "$chinese" "Zelnith *.DIF 模型调试器" chinese
check_edition "$english" "Quorvane DIF Tester" english
for edition in chinese english; do
    binary=$chinese
    [ $edition = english ] && binary=$english
    check_paths "$binary" $edition chinese-path "游戏 目录" "城堡 关卡.dif"
    check_paths "$binary" $edition latin-path "games" "castle.dif"
done
