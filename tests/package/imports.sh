#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The shipped Windows programs load no DLL from the folder they lie in or are
# started from, on Windows 10 and later as under Wine: the DLLs they import
# are ones that Windows protects (KnownDLLs, tests/package/knowndlls.txt,
# and API sets, which the loader resolves itself); every other one is
# delay-loaded, after the program has restricted the search to the system
# folder. Their load configuration restricts their imports to the system
# folder too (DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32), and they
# keep ASLR with the full 64-bit range and DEP.
# imports.sh OBJDUMP PROGRAM.EXE...
set -euo pipefail
objdump=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
known=$(grep -v '^#' "$(dirname "$0")/knowndlls.txt")

for exe in "$@"; do
    name=$(basename "$exe")
    headers=$("$objdump" -p "$exe")
    imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
    [ -n "$imports" ] || fail "$name: no imports read"
    for dll in $imports; do
        lower=${dll,,}
        [[ $lower == api-ms-win-* ]] && continue
        grep -qxF "$lower" <<<"$known" ||
            fail "$name imports $dll, which Windows does not protect: delay-load it (cmake/delayload.cmake)"
    done

    read -r rva size < <(awk '/Load Configuration Directory/ { print $3, $4 }' <<<"$headers")
    ((0x${rva:-0} != 0 && 0x${size:-0} >= 0x50)) || fail "$name: no load configuration (entry: ${rva:-none} ${size:-})"
    base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
    flags_at=$((0x$base + 0x$rva + 0x4e))
    flags=$("$objdump" -s --start-address=$flags_at --stop-address=$((flags_at + 2)) "$exe" |
        awk 'NF >= 2 && $1 ~ /^[0-9a-f]+$/ { print $2 }' | tail -n 1)
    [ "$flags" = 0008 ] || fail "$name: DependentLoadFlags bytes $flags, not 00 08 (LOAD_LIBRARY_SEARCH_SYSTEM32)"

    for characteristic in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        grep -qE "^\s+$characteristic\$" <<<"$headers" || fail "$name lacks $characteristic"
    done
    echo "ok $name: imports $(tr '\n' ' ' <<<"$imports"); load configuration at $rva ($size bytes), DependentLoadFlags 0x800"
done
