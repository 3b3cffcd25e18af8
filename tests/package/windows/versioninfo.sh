#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads the version resources back from the built Windows programs and the
# installer, as Explorer's Properties show them, and the Windows versions
# that the programs' manifest declares:
# versioninfo.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*" >&2; exit 1; }
windres=x86_64-w64-mingw32-windres
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# strings FILE: one line per string of the version resources,
# "LANGUAGE-CODEPAGE<TAB>NAME<TAB>VALUE", the value decoded from the
# escapes that windres writes for what is not ASCII.
strings_of() {
    "$windres" -i "$1" -O rc |
        awk '/^[0-9]+ VERSIONINFO/ { inside = 1 }
             inside && /BLOCK "[0-9a-fA-F]+"/ { split($0, q, "\""); block = q[2] }
             inside && /VALUE "/ && block != "" {
                 name = $0; sub(/^[^"]*"/, "", name); value = name
                 sub(/".*/, "", name)
                 sub(/^[^,]*, *L?"/, "", value); sub(/"[^"]*$/, "", value)
                 print block "\t" name "\t" value
             }
             inside && /^END/ { inside = 0; block = "" }' |
        while IFS=$'\t' read -r block name value; do
            printf '%s\t%s\t%b\n' "$block" "$name" "${value//\\x/\\u}"
        done
}
# expect FILE BLOCK NAME VALUE
expect() {
    local got
    got=$(awk -F'\t' -v b="$2" -v n="$3" '$1 == b && $2 == n { print $3 }' <<<"${strings[$1]}")
    [ "$got" = "$4" ] || fail "$(basename "$1") $2 $3: \"$got\", expected \"$4\""
}
declare -A strings

quad=$version
while [ "$(tr -cd . <<<"$quad" | wc -c)" -lt 3 ]; do quad=$quad.0; done
numbers=${quad//./, }

# Each program in its own language: the Chinese edition described in
# Simplified Chinese (0804), the English one in US English (0409), both in
# Unicode (04b0).
check_program() { # NAME BLOCK DESCRIPTION
    local exe="$build/$1.exe" rc
    [ -f "$exe" ] || fail "$exe not built"
    strings[$exe]=$(strings_of "$exe")
    rc=$("$windres" -i "$exe" -O rc)
    grep -q "FILEVERSION $numbers\$" <<<"$rc" || fail "$1: FILEVERSION is not $numbers"
    grep -q "PRODUCTVERSION $numbers\$" <<<"$rc" || fail "$1: PRODUCTVERSION is not $numbers"
    [ "$(cut -f1 <<<"${strings[$exe]}" | sort -u)" = "$2" ] ||
        fail "$1: string blocks $(cut -f1 <<<"${strings[$exe]}" | sort -u | tr '\n' ' ')"
    expect "$exe" "$2" FileVersion "$version"
    expect "$exe" "$2" ProductVersion "$version"
    expect "$exe" "$2" ProductName interiortest
    expect "$exe" "$2" FileDescription "$3"
    expect "$exe" "$2" OriginalFilename "$1.exe"
    expect "$exe" "$2" InternalName "$1"
    expect "$exe" "$2" LegalCopyright "Copyright (C) 2026 interiortest developers"
    expect "$exe" "$2" CompanyName "interiortest developers"

    # The manifest names Windows 10 and 11, the ones the programs run on,
    # and no older one, so that the system reports its own version to the
    # program.
    local manifest ids
    x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$exe" "$work/rsrc"
    manifest=$(tr -d '\r' <"$work/rsrc" | LC_ALL=C sed -n '/<assembly /,/<\/assembly>/p')
    [ -n "$manifest" ] || fail "$1: no manifest"
    grep -q "<assemblyIdentity version=\"$quad\" processorArchitecture=\"\*\" name=\"interiortest\"" \
        <<<"$manifest" || fail "$1: the manifest's version is not $quad"
    ids=$(grep -a -o 'supportedOS Id="{[0-9a-f-]*}' <<<"$manifest" | grep -o '{.*}' | sort | tr '\n' ' ')
    [ "$ids" = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a} " ] ||
        fail "$1: supportedOS $ids"
    echo "ok $1.exe: $version, $3"
}
check_program interiortest 080404b0 "Zelnith DIF 模型调试器：一键在游戏中测试 dif 模型"
check_program interiortest-en 040904b0 "Quorvane DIF Tester: tests a .dif interior in the game in one click"

# The installer, in both of its languages.
setup="$build/interiortest-$version-windows-x64-setup.exe"
[ -f "$setup" ] || fail "$setup not made"
strings[$setup]=$(strings_of "$setup")
for block in 040904e4:"interiortest $version installer" 080403a8:"interiortest $version 安装程序"; do
    expect "$setup" "${block%%:*}" FileDescription "${block#*:}"
    expect "$setup" "${block%%:*}" ProductVersion "$version"
    expect "$setup" "${block%%:*}" FileVersion "$version"
    expect "$setup" "${block%%:*}" ProductName interiortest
    expect "$setup" "${block%%:*}" OriginalFilename "interiortest-$version-windows-x64-setup.exe"
    expect "$setup" "${block%%:*}" LegalCopyright "Copyright (C) 2026 interiortest developers"
done
grep -q "FILEVERSION $numbers\$" <<<"$("$windres" -i "$setup" -O rc)" || fail "installer: FILEVERSION"
echo "ok $(basename "$setup"): $version in English and Chinese"
