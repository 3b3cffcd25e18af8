# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the Wine tests of what the Windows programs and the installer do
# on a Windows older than 10: the prefix they run in, the refusal's sentence
# and caption, and reading them from Wine's traces.

# The Wine prefix told to be an older Windows (wine-run switches it with
# INTERIORTEST_WINE_VERSION), so that the one the other tests share stays
# Windows 10.
old_prefix="${WINEPREFIX:-${INTERIORTEST_WINDOWS_BUILD_DIR:-$root/build-windows}/wineprefix}-win7"
# Wine ends with the exit code of the Windows program, of which a Unix
# process keeps the low byte: ERROR_OLD_WIN_VERSION.
old_windows_status=$((1150 & 255))
# The traces Wine writes: message boxes, the debugger output, and its
# errors (a DLL or function that the loader does not find among them).
refusal_trace='fixme-all,+msgbox,warn+seh'

# refusal_of EXE [LOCALE]: sets $caption (a pattern) and $sentence to what
# EXE's edition says on an older Windows, and $charset to the code page of a
# system in its language. The console program, of no edition, speaks the
# language of the system's locale LOCALE (a zh_* one: Chinese).
refusal_of() {
    local language=chinese
    case "$1" in
    *-en.exe) language=english ;;
    *-cli.exe) [[ ${2:-} == zh* ]] || language=english ;;
    esac
    if [ $language = english ]; then
        caption='Quorvane DIF Tester' sentence='This program needs Windows 10 or later, 64-bit.'
        charset=CP1252
    else
        caption='Zelnith \*\.DIF 模型调试器' sentence='本程序需要 Windows 10 或更高版本（64 位）。'
        charset=GBK
    fi
}

# wine_text TEXT: TEXT as Wine's traces write a string: printable ASCII as
# it is, any other character as a backslash and its four hex digits.
wine_text() {
    local text=$1 i c out=
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $c == [\ -~] ]]; then
            out+=$c
        else
            out+=$(printf '\\%04x' "'$c")
        fi
    done
    printf '%s' "$out"
}

# wine_ansi_text TEXT CHARSET: TEXT in the code page CHARSET as Wine's traces
# write a byte string: printable ASCII as it is, any other byte as \x and
# its two hex digits.
wine_ansi_text() {
    iconv -f UTF-8 -t "$2" <<<"$1" | head -c -1 | od -An -v -tx1 | tr -s ' \n' '\n\n' |
        while read -r byte; do
            [ -n "$byte" ] || continue
            if ((16#$byte >= 0x20 && 16#$byte <= 0x7e)); then
                printf "\\x$byte"
            else
                printf '\\x%s' "$byte"
            fi
        done
}

# box_says LOG TEXT: the program whose Wine output is LOG showed a message
# box with TEXT, and Wine's loader reported no error.
box_says() {
    local log=$1 text=$2 expected
    expected=$(wine_text "$text")
    grep -a 'trace:msgbox:' "$log" | grep -qF "L\"$expected\"" ||
        fail "no message box saying \"$text\"; Wine's traces: $(grep -a 'trace:msgbox:\|err:' "$log" | head -n 5)"
    ! grep -a 'err:module' "$log" || fail "Wine's loader reported an error"
}

# debugger_says LOG TEXT CHARSET: the program whose Wine output is LOG
# wrote TEXT to the debugger output, in the code page CHARSET (Wine, as
# Windows 7, hands it on as a byte string in the system's code page), and
# showed no message box of its own.
debugger_says() {
    local log=$1 text=$2 expected
    expected=$(wine_ansi_text "$text" "$3")
    grep -a 'warn:seh:OutputDebugStringA' "$log" | grep -qF "\"$expected\"" ||
        fail "no debugger output \"$text\"; Wine's traces: $(grep -a 'OutputDebugString\|err:' "$log" | head -n 5)"
    ! grep -aq 'trace:msgbox:' "$log" || fail "a message box was shown"
    ! grep -a 'err:module' "$log" || fail "Wine's loader reported an error"
}

# close_box CAPTION: presses the button of the message box titled CAPTION.
close_box() {
    find_window "$1" || fail "no window titled \"$1\""
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key Return
}

# ended_with PID NAME STATUS: the process PID ended (within 30 s) with
# STATUS (the low byte of a Windows exit code).
ended_with() {
    local status=0
    for _ in $(seq 1 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && fail "$2 did not end"
    wait "$1" || status=$?
    [ "$status" = "$3" ] || fail "$2 ended with $status, not $3"
}

# ended_old PID NAME: the process PID ended with ERROR_OLD_WIN_VERSION.
ended_old() {
    ended_with "$1" "$2" "$old_windows_status"
}

# planting_work MARKER: a scratch folder $work, taken away at the end with
# the program ($pid, where one runs) and the Wine servers of both prefixes,
# waited for, so that the next test does not meet a server on its way out;
# and MARKER shown to leave its mark when loaded, so that no mark means not
# loaded.
planting_work() {
    work=$(mktemp -d)
    pid=
    main_prefix="${WINEPREFIX:-${INTERIORTEST_WINDOWS_BUILD_DIR:-$root/build-windows}/wineprefix}"
    trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null
        WINEPREFIX=$main_prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$old_prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$main_prefix wineserver -w 2>/dev/null || true
        WINEPREFIX=$old_prefix wineserver -w 2>/dev/null || true
        rm -rf "$work"' EXIT
    marker_works "$1" "$work"
}
