#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The shipped Windows programs hold no path of the machine that built them:
# not the tree, the build folder, the builder's home or the folder Qt is
# cached in (Qt's install prefix and the paths of its sources were once
# compiled into it), in 8-bit or UTF-16 strings. Such a path would make the
# bytes depend on who built them and where, and a program that looks at it
# looks at a path of the user's current drive.
# buildpaths.sh FOLDER... -- PROGRAM.EXE...: FOLDER the build machine's
# folders (the builder's home is looked for too).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
folders=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    folders+=("$1")
    shift
done
[ $# -gt 1 ] || fail "usage: buildpaths.sh FOLDER... -- PROGRAM.EXE..."
shift

# Each folder with a slash after it, so that a folder does not match a longer
# name that begins with it; the root is no folder of the build machine's.
patterns=$(printf '%s\n' "${folders[@]}" "${HOME:-}" | sed -e 's:/*$:/:' | grep -vx '/' | sort -u || true)
[ -n "$patterns" ] || fail "no folders to look for"
for exe in "$@"; do
    name=$(basename "$exe")
    texts=$({ strings -a "$exe"; strings -a -e l "$exe"; })
    [ -n "$texts" ] || fail "$name: no strings read"
    found=$(grep -F -f <(echo "$patterns") <<<"$texts" | sort -u | head -n 20 || true)
    [ -z "$found" ] || fail "$name holds paths of the machine that built it:
$found"
    echo "ok: $name holds none of: $(paste -sd' ' <<<"$patterns")"
done
