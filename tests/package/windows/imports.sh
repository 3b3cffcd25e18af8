#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The shipped Windows programs load no DLL from the folder they lie in or are
# started from, on Windows 10 and later as under Wine: the DLLs they import
# are ones that Windows protects (KnownDLLs, tests/package/windows/knowndlls.txt,
# and API sets, which the loader resolves itself); every other one is
# delay-loaded, after the program has restricted the search to the system
# folder. Their load configuration restricts their imports to the system
# folder and the folders added for the process too (DependentLoadFlags =
# LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS), and they
# keep ASLR with the full 64-bit range and DEP. Nothing they import is
# missing on Windows 7 (no API set, no shcore, no kernel32 function of
# tests/package/windows/windows7lacks.txt), so that the loader there lets them
# start far enough to say which Windows they need.
# imports.sh OBJDUMP PROGRAM.EXE...
set -euo pipefail
objdump=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
known=$(grep -v '^#' "$(dirname "$0")/knowndlls.txt")
newer=$(grep -v '^#' "$(dirname "$0")/windows7lacks.txt" | grep .)

for exe in "$@"; do
    name=$(basename "$exe")
    headers=$("$objdump" -p "$exe")
    imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
    [ -n "$imports" ] || fail "$name: no imports read"
    for dll in $imports; do
        lower=${dll,,}
        case $lower in
        api-ms-win-* | shcore.dll)
            fail "$name imports $dll, which Windows 7 lacks: delay-load it (cmake/delayload.cmake)" ;;
        esac
        grep -qxF "$lower" <<<"$known" ||
            fail "$name imports $dll, which Windows does not protect: delay-load it (cmake/delayload.cmake)"
    done
    # The functions imported from kernel32: the lines under its "DLL Name"
    # up to the next empty line.
    functions=$(awk '/^\tDLL Name: / { on = (tolower($3) == "kernel32.dll"); next }
        /^[[:space:]]*$/ { on = 0 }
        on && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }' <<<"$headers")
    [ -n "$functions" ] || fail "$name: no functions read of kernel32.dll's imports"
    too_new=$(grep -xF -f <(echo "$newer") <<<"$functions" || true)
    [ -z "$too_new" ] || fail "$name imports from kernel32 what Windows 7 lacks: $(paste -sd' ' <<<"$too_new")"

    read -r rva size < <(awk '/Load Configuration Directory/ { print $3, $4 }' <<<"$headers")
    ((0x${rva:-0} != 0 && 0x${size:-0} >= 0x50)) || fail "$name: no load configuration (entry: ${rva:-none} ${size:-})"
    base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
    flags_at=$((0x$base + 0x$rva + 0x4e))
    flags=$("$objdump" -s --start-address=$flags_at --stop-address=$((flags_at + 2)) "$exe" |
        awk 'NF >= 2 && $1 ~ /^[0-9a-f]+$/ { print $2 }' | tail -n 1)
    [ "$flags" = 000c ] ||
        fail "$name: DependentLoadFlags bytes $flags, not 00 0c (LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS)"

    for characteristic in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        grep -qE "^\s+$characteristic\$" <<<"$headers" || fail "$name lacks $characteristic"
    done
    echo "ok $name: imports $(tr '\n' ' ' <<<"$imports"); load configuration at $rva ($size bytes), DependentLoadFlags 0xc00; $(wc -l <<<"$functions") kernel32 functions, none that Windows 7 lacks"
done
