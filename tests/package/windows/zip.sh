#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows zip holds the programs, the text on use and the licences that
# go with them: ours, Qt's LGPL and the GPL it builds on, and the Qt source
# statement with the third-party notices, as texts for Windows (CR LF), and
# README.txt points to them in both languages.
# zip.sh ZIP VERSION QT_VERSION
set -euo pipefail
zip=$1 version=$2 qt_version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

name="interiortest-$version-windows-x64"
listed=$(unzip -Z1 "$zip" | sort)
expected=$(printf "$name/%s\n" README.txt LICENSE.txt LGPL-3.0.txt QT-NOTICES.txt \
    interiortest.exe interiortest-en.exe interiortest-cli.exe | sort)
[ "$listed" = "$expected" ] || fail "files differ:
$(diff <(echo "$expected") <(echo "$listed"))"
unzip -q "$zip" -d "$out"
dir="$out/$name"

# Texts for Notepad: a byte-order mark and CR LF line ends; read here
# without them.
mkdir "$out/plain"
for file in README.txt LICENSE.txt LGPL-3.0.txt QT-NOTICES.txt; do
    [ "$(head -c 3 "$dir/$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$file has no byte-order mark"
    ! grep -q $'[^\r]$' "$dir/$file" || fail "$file has a line not ended by CR LF"
    sed '1s/^\xef\xbb\xbf//; s/\r$//' "$dir/$file" >"$out/plain/$file"
done
# contains FILE TEXT...: each TEXT is in a line of FILE.
contains() {
    local file=$1 text
    shift
    for text in "$@"; do
        grep -qF -- "$text" "$out/plain/$file" || fail "$file lacks \"$text\""
    done
}
contains LICENSE.txt "GNU GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007"
contains LGPL-3.0.txt "GNU LESSER GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007"
# Which Qt source, how to rebuild against another Qt, and the notices of
# the third-party code in that Qt (a few of those it surely holds).
contains QT-NOTICES.txt "qt6-base, version $qt_version+" "apt-get source qt6-base=$qt_version+" \
    "Rebuilding the programs against another Qt" "bin/qt-cmake -S" \
    "Data Compression Library (zlib)" "HarfBuzz-NG" "PCRE2" "Freetype 2" \
    "The FreeType Project (www.freetype.org)"
# The compiler's runtime and the plugins (the list itself is checked
# against the link maps by the windows_notices test), and the programs' own
# source archive of this version.
source="interiortest-$version-source.tar.gz"
contains QT-NOTICES.txt "[mingw-w64-winpthreads]" "Files: mingw-w64-libraries/winpthreads/*" \
    "[mingw-w64-crt]" "License: ZPL-2.1" "[gcc-runtime]" "GCC RUNTIME LIBRARY EXCEPTION" \
    "[qwindowsvistastyle]" "[qgif]" "[qico]" "[qwindows]" "$source"
! grep -qF '<version>' "$out/plain/QT-NOTICES.txt" || fail "QT-NOTICES.txt names no version of the source"
# README.txt names all three and the source in each language.
for section in 中文 English; do
    text=$(awk -v s="$section" '$0 == "中文" || $0 == "English" { on = ($0 == s) } on' \
        "$out/plain/README.txt")
    for file in LICENSE.txt LGPL-3.0.txt QT-NOTICES.txt "$source"; do
        grep -qF "$file" <<<"$text" || fail "README.txt's $section part does not name $file"
    done
done
contains README.txt "许可证：" "Licence: "
# And the oldest Windows the programs run on.
contains README.txt "Windows 10 或更高版本（64 位）" "Windows 10 or later, 64-bit"
echo "ok $(basename "$zip"): programs, README.txt and the licences with the Qt $qt_version source statement"
