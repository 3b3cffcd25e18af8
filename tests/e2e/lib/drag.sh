# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end tests that drag files onto the program: a real
# drag (XDND) from the drag source built with the Linux tests, moved by
# xdotool like a hand on the mouse.

# drag_onto DRAGSOURCE X Y PATH...: drags the paths from the drag source to
# the point of the screen and sets $answer to what the target answered
# ("copy", "link", "move", or "ignore" for a refusal).
drag_onto() {
    local dragsource=$1 x=$2 y=$3
    shift 3
    local out
    out=$(mktemp -d)
    # A window on the X display, whatever platform the caller's Qt programs
    # were told to use.
    QT_QPA_PLATFORM=xcb "$dragsource" "$@" >"$out/answer" 2>"$out/err" &
    local source=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --pid "$source" >/dev/null 2>&1; then
        # Ended first, so that nothing of the test waits on it.
        kill "$source" 2>/dev/null
        fail "no drag source window: $(cat "$out/err")"
    fi
    sleep 0.3
    xdotool mousemove --sync 80 60 mousedown 1
    sleep 0.3
    # Several moves over the target, so that it answers before the release.
    local step
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --sync $((x - 12 + 2 * step)) "$y"
        sleep 0.15
    done
    sleep 0.3
    xdotool mouseup 1
    for _ in $(seq 1 100); do
        kill -0 "$source" 2>/dev/null || break
        sleep 0.1
    done
    kill "$source" 2>/dev/null && fail "the drag did not end: $(cat "$out/err")"
    wait "$source" 2>/dev/null || true
    answer=$(cat "$out/answer")
    rm -rf "$out"
}

# expect_drag ANSWER DRAGSOURCE X Y PATH...: fails unless the drag is
# answered so.
expect_drag() {
    local expected=$1
    shift
    drag_onto "$@"
    [ "$answer" = "$expected" ] || fail "dragging ${*:4} answered '$answer', not '$expected'"
}
