#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A copy killed after each step of the write, on a real file system, with
# and without keeping the file there (as a newer edit is kept):
#   stepkills.sh FILESYSTEM COPYVICTIM
# FILESYSTEM is local (a temporary folder), fat or exfat (the folder in
# INTERIORTEST_TEST_FAT or INTERIORTEST_TEST_EXFAT, tests/fs/mounts.sh;
# exits 77 where it is not mounted). The steps are those the copy reaches
# there, as a whole copy lists them. After each kill the interior's name
# holds the old file or the new one, whole; a kept old file is at the name
# or under a .bak name; no .bak holds the new bytes. The next copy (keeping
# the file there only if it is still the old one) puts the new one in place
# and leaves nothing but .bak files of the old one beside it.
# Every row runs; the failed ones are listed at the end.
set -uo pipefail
filesystem=$1 victim=$2
case $filesystem in
local) root=$(mktemp -d) ;;
fat | exfat)
    variable=INTERIORTEST_TEST_${filesystem^^}
    mounts=${!variable:-}
    if [ -z "$mounts" ] || ! mountpoint -q "$mounts" 2>/dev/null; then
        echo "Skipped: no $filesystem mount here: $(cat "$mounts.skip" 2>/dev/null || echo "$variable names no mounted folder")" >&2
        exit 77
    fi
    root=$(mktemp -d -p "$mounts" stepkills.XXXXXX)
    ;;
*) echo "no such file system: $filesystem" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work" "$root"' EXIT
head -c $((64 * 1024 + 5)) /dev/urandom >"$work/new"
printf "the old interior, edited in the game's folder" >"$work/old"

# fresh NAME: a folder with the chosen file and the old copy, written anew
# (the FUSE drivers ignore truncation and appending).
fresh() {
    dir="$root/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$work/new" "$dir/chosen.dif"
    cp "$work/old" "$dir/castle.dif"
}

holds() { cmp -s "$1" "$work/$2"; }

# row KEEP STEP: prints what went wrong.
row() {
    local keep=$1 step=$2
    fresh "$keep-$step"
    local options=()
    [ "$keep" = kept ] && options+=(keep)
    local out
    out=$("$victim" "$dir/chosen.dif" "$dir/castle.dif" buffered "${options[@]}" "die-at=$step" 2>&1)
    [[ $out == *"dying at $step"* ]] || { echo "the copy never reached $step: $out"; return; }
    if ! holds "$dir/castle.dif" old && ! holds "$dir/castle.dif" new; then
        [ -e "$dir/castle.dif" ] && echo "the name holds neither file whole" ||
            echo "the name is empty"
    fi
    local backup old_kept=
    holds "$dir/castle.dif" old && old_kept=1
    for backup in "$dir"/castle.dif.*.bak; do
        [ -e "$backup" ] || continue
        holds "$backup" new && echo "$(basename "$backup") holds the new bytes"
        holds "$backup" old && old_kept=1
    done
    [ "$keep" != kept ] || [ -n "$old_kept" ] || echo "the kept old file is lost"

    # The next press, as the user makes it.
    local next=()
    [ "$keep" = kept ] && holds "$dir/castle.dif" old && next+=(keep)
    "$victim" "$dir/chosen.dif" "$dir/castle.dif" buffered "${next[@]}" >/dev/null 2>&1 ||
        { echo "the next copy failed"; return; }
    holds "$dir/castle.dif" new || echo "after the next copy the name does not hold the new file"
    local file name kept_after=
    for file in "$dir"/* "$dir"/.[!.]*; do
        [ -e "$file" ] || continue
        name=$(basename "$file")
        case $name in
        castle.dif | chosen.dif) ;;
        castle.dif.*.bak)
            if holds "$file" old; then kept_after=1; else echo "after the next copy $name holds other bytes"; fi ;;
        *) echo "after the next copy $name is left" ;;
        esac
    done
    [ "$keep" != kept ] || [ -n "$kept_after" ] || echo "after the next copy the old file is lost"
}

failed=()
for keep in replaced kept; do
    fresh "$keep-steps"
    options=()
    [ "$keep" = kept ] && options+=(keep)
    steps=$("$victim" "$dir/chosen.dif" "$dir/castle.dif" buffered "${options[@]}" steps | sed -n 's/^step //p')
    [ -n "$steps" ] || { echo "FAIL $filesystem $keep: the copy listed no steps"; failed+=("$keep"); continue; }
    for step in $steps; do
        result=$(row "$keep" "$step")
        if [ -z "$result" ]; then
            echo "ok $filesystem $keep $step"
        else
            echo "FAIL $filesystem $keep $step: ${result//$'\n'/; }"
            failed+=("$keep $step")
        fi
    done
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAIL: ${#failed[@]} rows on $filesystem: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')" >&2
    exit 1
fi
