#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer speaks the system's display language under Wine on
# the X display: with a Chinese locale its language dialog has Chinese
# chosen and its pages are Chinese, with an English one English; the
# uninstaller speaks the installer's language, not the system's. Screenshots
# of the language dialog and the first page (the licence) in each language
# are kept.
# installerlanguage.sh SETUP.EXE VERSION SCREENSHOT_FOLDER
source "$(dirname "$0")/../lib/wine.sh"
setup=$1 version=$2 shots=$3
# wineserver -k below stops the server of the prefix that wine-run uses.
export WINEPREFIX="${WINEPREFIX:-${INTERIORTEST_WINDOWS_BUILD_DIR:-$root/build-windows}/wineprefix}"
mkdir -p "$shots"
trap 'wineserver -k 2>/dev/null || true' EXIT
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\interiortest'
# The installer takes the language of an install already there and asks
# nothing: an install left behind by an earlier run that failed is
# forgotten first.
"$wine_run" reg delete "$key" /f >/dev/null 2>&1 || true

# The host must know the locale for Wine to take it from the environment.
have_locale() { locale -a 2>/dev/null | sed 's/utf8/UTF-8/' | grep -qxF "$1"; }

# language LOCALE NAME DIALOG CAPTION: the installer started in LOCALE; its
# language dialog, titled DIALOG, is accepted as it comes up, and the first
# page's window must be titled CAPTION.
language() {
    local locale=$1 name=$2 title=$3 caption=$4 dialog page
    wineserver -k 2>/dev/null || true
    LANG=$locale LC_ALL=$locale "$wine_run" "$setup" >/dev/null 2>&1 &
    dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null |
        head -n 1) || fail "$name: no language dialog titled \"$title\""
    sleep 1
    import -window root "$shots/installer-language-$name.png"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
    xdotool key Return
    page=$(timeout 60 xdotool search --sync --onlyvisible --name "^$caption *\$" 2>/dev/null |
        head -n 1) || fail "$name: no page titled \"$caption\" (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
    sleep 1
    import -window root "$shots/installer-first-page-$name.png"
    wineserver -k 2>/dev/null || true
    wait || true
    echo "ok: $name system, installer titled \"$caption\"; screenshots in $shots"
}

language C.UTF-8 english "Installer Language" "interiortest $version Setup"
if have_locale zh_CN.UTF-8; then
    language zh_CN.UTF-8 chinese "安装程序语言" "interiortest $version 安装"

    # Installed in Chinese, uninstalled on a system that is now English.
    LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$wine_run" "$setup" /S
    value() { "$wine_run" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
    [ "$(value InstallerLanguage)" = 2052 ] || fail "installed in Chinese, language $(value InstallerLanguage)"
    dir=$(winepath -u "$(value InstallLocation)")
    wineserver -k 2>/dev/null || true
    LANG=C.UTF-8 LC_ALL=C.UTF-8 "$wine_run" "$dir/uninstall.exe" >/dev/null 2>&1 &
    timeout 60 xdotool search --sync --onlyvisible --name "^interiortest $version 卸载 *\$" >/dev/null 2>&1 ||
        fail "the uninstaller of a Chinese install does not speak Chinese"
    sleep 1
    import -window root "$shots/uninstaller-first-page-chinese.png"
    wineserver -k 2>/dev/null || true
    wait || true
    "$wine_run" "$dir/uninstall.exe" /S
    for _ in $(seq 1 300); do
        [ -e "$dir/uninstall.exe" ] || break
        sleep 0.2
    done
    [ ! -e "$dir/uninstall.exe" ] || fail "the silent uninstall did not finish"
    echo "ok: the uninstaller of a Chinese install speaks Chinese on an English system"
else
    echo "SKIP: no zh_CN.UTF-8 locale on this system (localedef -i zh_CN -f UTF-8 zh_CN.UTF-8)"
    exit 77
fi
