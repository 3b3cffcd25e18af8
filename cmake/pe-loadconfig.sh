#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Points a Windows program's load configuration directory (the PE header's
# data directory entry 10) at its _load_config_used structure
# (app/startupguards/loadconfig.cpp). GNU ld 2.40 does not do this itself, so the
# structure's address is read from the link's map and written into the
# header after the link; its size is the structure's own first field.
# pe-loadconfig.sh PROGRAM.EXE PROGRAM.MAP OBJDUMP
set -euo pipefail
exe=$1 map=$2 objdump=$3
fail() { echo "pe-loadconfig.sh: $*" >&2; exit 1; }

symbol() { awk -v name="$1" '$1 ~ /^0x/ && $2 == name { print $1; exit }' "$map"; }
config=$(symbol _load_config_used)
base=$(symbol __image_base__)
[ -n "$config" ] && [ -n "$base" ] || fail "no _load_config_used or __image_base__ in $map"
rva=$((config - base))

# The structure's place in the file, from the section holding it.
offset=
while read -r size vma off; do
    if ((config >= 0x$vma && config < 0x$vma + 0x$size)); then
        offset=$((0x$off + config - 0x$vma))
        break
    fi
done < <("$objdump" -h "$exe" | awk '$1 ~ /^[0-9]+$/ && NF >= 6 { print $3, $4, $6 }')
[ -n "$offset" ] || fail "_load_config_used lies in no section of $exe"
u32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }
size=$(u32 "$exe" "$offset")

# PE32+: the optional header follows the 4-byte signature and the 20-byte
# file header; its data directories begin 112 bytes in, 8 bytes each.
pe=$(u32 "$exe" 60)
[ "$(od -An -t x2 -j $((pe + 24)) -N 2 "$exe" | tr -d ' ')" = 020b ] || fail "$exe is not PE32+"
le32() { printf "\\\\x%02x\\\\x%02x\\\\x%02x\\\\x%02x" $(($1 & 255)) $(($1 >> 8 & 255)) \
    $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
printf "$(le32 $rva)$(le32 "$size")" |
    dd of="$exe" bs=1 seek=$((pe + 24 + 112 + 10 * 8)) conv=notrunc status=none
