#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows console program under Wine: Chinese paths in its arguments,
# Chinese text in its output redirected to a file (UTF-8), the game started
# with the interior, and an exit status for each kind of failure.
# cli.sh INTERIORTEST-CLI.EXE FAKEGAME.EXE
source "$(dirname "$0")/../lib/wine.sh"
program=$1 fakegame=$2

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/程序" "$work/游戏 目录/quorvane/data/interiors" "$work/源"
cp "$program" "$work/程序/interiortest-cli.exe"
cp "$fakegame" "$work/游戏 目录/game.exe"
game=$(winepath -w "$work/游戏 目录/game.exe")
printf '[PathLoader]\r\ngamepath=%s\r\n\r\n[Config]\r\nrememberpath=true\r\n' "$game" >"$work/程序/config.ini"
printf 'interior bytes' >"$work/源/城堡 关卡.dif"
interior=$(winepath -w "$work/源/城堡 关卡.dif")

# run EXPECTED-STATUS ARGUMENTS...: standard output in $work/out.txt, errors
# in $work/err.txt, both redirected.
run() {
    local expected=$1 status=0
    shift
    (cd "$work/源" && "$wine_run" ../程序/interiortest-cli.exe "$@" >"$work/out.txt" 2>"$work/err.txt") ||
        status=$?
    [ "$status" = "$expected" ] || fail "status $status, not $expected, for $*:
$(cat "$work/out.txt" "$work/err.txt")"
}

run 0 test "$interior" --lang zh
grep -qF "检测存在目录：" "$work/out.txt" || fail "no Chinese log line in the output: $(cat "$work/out.txt")"
grep -qF "游戏已启动。" "$work/out.txt" || fail "no Chinese message in the output: $(cat "$work/out.txt")"
[ "$(cat "$work/游戏 目录/quorvane/data/interiors/城堡 关卡.dif")" = "interior bytes" ] ||
    fail "the interior was not placed"
for _ in $(seq 100); do
    [ -f "$work/游戏 目录/fakegame-record.txt" ] && break
    sleep 0.1
done
grep -qxF 'arg=城堡 关卡.dif' "$work/游戏 目录/fakegame-record.txt" ||
    fail "the game did not get the interior: $(cat "$work/游戏 目录/fakegame-record.txt" 2>/dev/null)"

run 0 test "$interior" --print-command --lang en
grep -qF "\"$game\" -test \"城堡 关卡.dif\"" "$work/out.txt" || fail "no command printed: $(cat "$work/out.txt")"
run 2 tset "$interior"
run 3 test "$interior" --game 'C:\没有\game.exe' --lang zh
grep -qF "不存在" "$work/err.txt" || fail "no Chinese error on standard error: $(cat "$work/err.txt")"
run 4 test "$(winepath -w "$work/源")\\没有.dif"
run 4 test "$(winepath -w "$work/源")\\城堡.txt"
rm -r "$work/游戏 目录/quorvane/data/interiors"
run 5 test "$interior"
echo "ok: Chinese arguments and output, the game started, statuses 0, 2, 3, 4, 5"

# Told to be Windows 7 (in a prefix of its own): the refusal on standard
# error, in the language of the user's locale, no box to wait on, and
# ERROR_OLD_WIN_VERSION.
refused_as_windows7() {
    local locale=$1 sentence=$2 status=0
    LANG=$locale LC_ALL=$locale WINEPREFIX="$root/build-windows/wineprefix-cli-win7" \
        INTERIORTEST_WINE_VERSION=win7 timeout 120 "$wine_run" "$work/程序/interiortest-cli.exe" \
        --version >"$work/out.txt" 2>"$work/err.txt" || status=$?
    [ "$status" = 1150 ] || [ "$status" = $((1150 % 256)) ] ||
        fail "status $status as Windows 7 in $locale: $(cat "$work/out.txt" "$work/err.txt")"
    grep -qF "$sentence" "$work/err.txt" ||
        fail "no refusal on standard error in $locale: $(cat "$work/err.txt")"
    [ ! -s "$work/out.txt" ] || fail "output as Windows 7: $(cat "$work/out.txt")"
    echo "ok: as Windows 7 in $locale it says no on standard error and ends with $status"
}
refused_as_windows7 C.UTF-8 "This program needs Windows 10 or later, 64-bit."
chinese_locale=$(locale -a 2>/dev/null | grep -xi -m 1 'zh_CN.utf-\?8' || true)
if [ -n "$chinese_locale" ]; then
    refused_as_windows7 "$chinese_locale" "本程序需要 Windows 10 或更高版本（64 位）。"
else
    echo "note: no zh_CN.UTF-8 locale here, the Chinese refusal is not checked"
fi
