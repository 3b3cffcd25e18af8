#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The DLL search that the Windows programs set at their start, under Wine:
# a DLL in a folder that code in the process adds for itself
# (AddDllDirectory, as input methods and shell extensions may, or
# SetDllDirectory) loads by its name; a DLL beside the program or in the
# folder it was started from does not, before a folder is added or after.
# DLLSEARCH.EXE has the programs' start (tests/programs/dllsearch/dllsearch.cpp);
# each DLL is a copy of the marker (tests/programs/dllplanting/dllplanting.cpp).
# dllsearch.sh MARKER.DLL DLLSEARCH.EXE
source "$(dirname "$0")/../lib/wine.sh"
source "$(dirname "$0")/../lib/planting.sh"
marker=$1 program=$2

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
marker_works "$marker" "$work"
mkdir -p "$work/tool" "$work/start" "$work/added 加" "$work/set"
cp "$program" "$work/tool/dllsearch.exe"
cp "$marker" "$work/tool/beside.dll"
cp "$marker" "$work/start/started.dll"
cp "$marker" "$work/added 加/added.dll"
cp "$marker" "$work/set/set.dll"
added=$(winepath -w "$work/added 加")
set_folder=$(winepath -w "$work/set")

out=$(cd "$work/start" && "$wine_run" ../tool/dllsearch.exe beside.dll started.dll \
    --add "$added" added.dll beside.dll started.dll --set "$set_folder" set.dll beside.dll started.dll |
    tr -d '\r') || fail "dllsearch.exe failed: $out"
expected="beside.dll -
started.dll -
added.dll $added\\added.dll
beside.dll -
started.dll -
set.dll $set_folder\\set.dll
beside.dll -
started.dll -"
[ "${out,,}" = "${expected,,}" ] || fail "loaded by name (name, file):
$out
expected:
$expected"
no_markers "$work/tool" "$work/start"
[ -f "$work/added 加/added.dll.loaded" ] && [ -f "$work/set/set.dll.loaded" ] ||
    fail "the DLLs in the added folders were not run"
echo "ok: DLLs load by name from folders added with AddDllDirectory and SetDllDirectory, not from the program's or the working folder"
