# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the DLL planting tests under Wine: the names to plant, the
# planting, and the markers a planted DLL leaves when it is loaded
# (tests/programs/dllplanting/dllplanting.cpp).
knowndlls="$(dirname "${BASH_SOURCE[0]}")/../../package/windows/knowndlls.txt"

# dll_names FILE...: the DLLs that the Windows programs FILE... import (their
# import tables), or name anywhere in their data, as the delay-loaded ones
# and the ones loaded by name at run time are (GNU ld writes no delay-import
# directory, so `objdump -p` does not list those): lower case, one a line,
# without the KnownDLLs, which Windows never takes from elsewhere, and the
# API sets, which are no files.
dll_names() {
    local file
    for file in "$@"; do
        x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p'
        strings -a "$file"
        strings -a -e l "$file"
    done | tr 'A-Z' 'a-z' | grep -oxE '[a-z0-9_.-]+\.(dll|drv)' | grep -v '^api-ms-win-' |
        grep -vxF -f <(grep -v '^#' "$knowndlls") | sort -u
}

# plant MARKER FOLDER NAMES: a copy of the marker DLL under each name.
plant() {
    local marker=$1 folder=$2 name
    for name in $3; do
        cp "$marker" "$folder/$name"
    done
}

# overrides NAMES: WINEDLLOVERRIDES that make Wine prefer a DLL file it
# finds (a planted one) to its own built-in one, for each name.
overrides() {
    local list
    list=$(sed 's/\.dll$//' <<<"$1" | paste -sd,)
    echo "mscoree,mshtml=;$list=n,b"
}

# no_markers FOLDER...: fails, naming the program that loaded it, for every
# planted DLL that was loaded.
no_markers() {
    local found marker
    found=$(find "$@" -name '*.loaded' 2>/dev/null | sort)
    [ -z "$found" ] && return 0
    for marker in $found; do
        echo "loaded: ${marker%.loaded}, by $(iconv -f UTF-16LE -t UTF-8 "$marker" 2>/dev/null)" >&2
    done
    fail "planted DLLs were loaded"
}

# marker_works MARKER WORK: the marker leaves its file when it is loaded
# (rundll32 loads it by its path), so that no marker means none was loaded.
marker_works() {
    local marker=$1 work=$2
    mkdir -p "$work/control"
    cp "$marker" "$work/control/control.dll"
    "$wine_run" rundll32.exe "$(winepath -w "$work/control/control.dll")",Nothing >/dev/null 2>&1 || true
    [ -f "$work/control/control.dll.loaded" ] || fail "the marker DLL leaves no file when loaded"
    rm -rf "$work/control"
}

# wine_dependencies FILE: the DLLs that Wine's own builds of FILE's imports
# import in turn (Wine's user32.dll imports version.dll, its comctl32.dll
# uxtheme.dll). Wine loads them from FILE's folder while it binds FILE's
# imports, before any code of FILE can restrict the search. Lower case, one
# a line, without KnownDLLs and API sets.
wine_dependencies() {
    local builtins known
    builtins=$(dirname "$(find /usr/lib -path '*/wine/x86_64-windows/user32.dll' -print -quit)")
    known=$(grep -v '^#' "$knowndlls")
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' |
        while read -r dll; do
            [ -f "$builtins/$dll" ] && x86_64-w64-mingw32-objdump -p "$builtins/$dll" |
                sed -n 's/^\tDLL Name: //p'
        done | tr 'A-Z' 'a-z' | grep -vxF -f <(echo "$known") | grep -v '^api-ms-win-' | sort -u
}
