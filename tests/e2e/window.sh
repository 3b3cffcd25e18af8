#!/usr/bin/env bash
# Starts each edition, finds its window by its caption, checks its size and
# keeps a screenshot of it: window.sh CHINESE ENGLISH SCREENSHOT_DIR
source "$(dirname "$0")/common.sh"
chinese=$1 english=$2 shots=$3
mkdir -p "$shots"
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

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
    # The window is mapped before it is painted: take the picture once it
    # shows more than a blank area.
    local tries=0
    while :; do
        import -window "$window" "$shots/$name.png"
        [ "$(convert "$shots/$name.png" -format '%[fx:standard_deviation>0.02]' info:)" = 1 ] && break
        tries=$((tries + 1))
        [ $tries -lt 40 ] || fail "$name: the window stays blank"
        sleep 0.25
    done
    stop_program
    # Closing right after start writes nothing beside the program.
    [ -z "$(ls "$work/$name" | grep -v -e "^$(basename "$binary")\$" -e '^program.out$')" ] ||
        fail "$name: files written: $(ls "$work/$name")"
    echo "ok $name: window '$caption' 692x272, screenshot $shots/$name.png"
}

check_edition "$chinese" "Zelnith *.DIF 模型调试器" chinese
check_edition "$english" "Quorvane DIF Tester" english
