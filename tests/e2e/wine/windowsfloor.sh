#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The oldest Windows the programs run on, under Wine in a prefix of its own.
# Told to be Windows 7: each program shows in a message box, in its
# edition's language, that it needs Windows 10 or later, 64-bit, and ends
# with ERROR_OLD_WIN_VERSION (1150) once the box is closed, with no loader
# error; the installer says so in the system's language and installs
# nothing, and a silent install says nothing and ends with that code. Told
# to be Windows 10, the programs start as they do there. The box's text is
# read from Wine's trace of message boxes.
# windowsfloor.sh SETUP.EXE VERSION PROGRAM.EXE...
source "$(dirname "$0")/../lib/wine.sh"
source "$(dirname "$0")/../lib/refusal.sh"
setup=$1 version=$2
shift 2
export WINEPREFIX="$old_prefix"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$work"' EXIT
trace=$refusal_trace

# wine-run tells the prefix which Windows to be (winecfg -v).
export INTERIORTEST_WINE_VERSION=win7
for program in "$@"; do
    exe=$(basename "$program")
    refusal_of "$exe"
    WINEDEBUG=$trace "$wine_run" "$program" >"$work/$exe.out" 2>&1 &
    pid=$!
    close_box "$caption"
    ended_old "$pid" "$exe"
    pid=
    box_says "$work/$exe.out" "$sentence"
    echo "ok: $exe as Windows 7 says \"$sentence\" and ends with 1150"
done

# The installer: nothing installed, whether silent or not, and in each of
# its languages the reason.
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\interiortest'
installed_nothing() {
    ! "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1 || fail "$1: an uninstall entry was written"
    local folder
    folder=$(winepath -u 'C:\users' 2>/dev/null)/$(whoami)/AppData/Local/Programs/interiortest
    [ ! -e "$folder" ] || fail "$1: $folder was made"
}
status=0
LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=$trace "$wine_run" "$setup" /S >"$work/silent.out" 2>&1 || status=$?
[ "$status" = "$old_windows_status" ] || fail "setup.exe /S as Windows 7 ended with $status"
! grep -aq 'trace:msgbox:' "$work/silent.out" || fail "setup.exe /S showed a message box"
installed_nothing "setup.exe /S"
echo "ok: setup.exe /S as Windows 7 installs nothing and ends with 1150"

# installer LOCALE NAME SENTENCE
installer() {
    local locale=$1 name=$2 sentence=$3
    LANG=$locale LC_ALL=$locale WINEDEBUG=$trace "$wine_run" "$setup" >"$work/setup-$name.out" 2>&1 &
    pid=$!
    close_box "^interiortest $version"
    ended_old "$pid" "the installer ($name)"
    pid=
    box_says "$work/setup-$name.out" "$sentence"
    installed_nothing "the installer ($name)"
    echo "ok: the installer as Windows 7, in $name, says \"$sentence\" and installs nothing"
}
installer C.UTF-8 English "interiortest needs Windows 10 or later, 64-bit. Nothing has been installed."
if locale -a 2>/dev/null | grep -qxi 'zh_CN.utf-\?8'; then
    installer zh_CN.UTF-8 Chinese "interiortest 需要 Windows 10 或更高版本（64 位）。没有安装任何内容。"
else
    echo "note: no zh_CN.UTF-8 locale here, the installer's Chinese refusal is not checked"
fi

# Told to be Windows 10, in the same prefix: the program starts, shows its
# window and no message box.
export INTERIORTEST_WINE_VERSION=win10
for program in "$@"; do
    exe=$(basename "$program")
    caption=$(caption_of "$exe")
    mkdir -p "$work/$exe"
    cp "$program" "$work/$exe/"
    WINEDEBUG=$trace "$wine_run" "$work/$exe/$exe" >"$work/$exe.win10.out" 2>&1 &
    pid=$!
    find_window "$caption" || fail "$exe as Windows 10 showed no window: $(head -n 5 "$work/$exe.win10.out")"
    kill -0 "$pid" 2>/dev/null || fail "$exe as Windows 10 ended"
    ! grep -aq 'trace:msgbox:' "$work/$exe.win10.out" || fail "$exe as Windows 10 showed a message box"
    "$wine_run" taskkill /im "$exe" >/dev/null 2>&1 || true
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    pid=
    echo "ok: $exe as Windows 10 starts"
done
