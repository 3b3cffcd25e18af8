#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The release's source archive (scripts/source-archive): the commit's files
# under one folder, each with the commit's time, the same bytes from two
# runs. source.sh SOURCE_DIR VERSION
set -euo pipefail
root=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

commit=$(git -C "$root" rev-parse HEAD)
name="interiortest-$version-source"
mkdir "$out/first" "$out/second"
"$root/scripts/source-archive" "$root" "$commit" "$version" "$out/first"
# The second a little later, as another run would be.
sleep 1
"$root/scripts/source-archive" "$root" "$commit" "$version" "$out/second"
archive="$out/first/$name.tar.gz"
cmp "$archive" "$out/second/$name.tar.gz" || fail "two runs differ"

# gzip keeps no name and no time.
header=$(head -c 10 "$archive" | od -An -tx1 | tr -d ' \n')
[ "${header:0:6}" = 1f8b08 ] || fail "not gzip: $header"
[ "${header:6:10}" = 0000000000 ] || fail "gzip header holds a name or a time: $header"

# Exactly the commit's files, under the one folder, with the commit's time.
expected=$(git -C "$root" ls-tree -r --name-only "$commit" | sed "s|^|$name/|" | LC_ALL=C sort)
listed=$(tar -tzf "$archive" | grep -v '/$' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "files differ from the commit's:
$(diff <(echo "$expected") <(echo "$listed") | head -n 20)"
time=$(git -C "$root" log -1 --format=%ct "$commit")
times=$(TZ=UTC tar --full-time -tvzf "$archive" | awk '{ print $4 " " $5 }' | sort -u)
[ "$times" = "$(TZ=UTC date -d "@$time" '+%Y-%m-%d %H:%M:%S')" ] ||
    fail "times other than the commit's ($time): $times"
# A file's content is the commit's.
tar -xzf "$archive" -C "$out" "$name/CMakeLists.txt"
git -C "$root" show "$commit:CMakeLists.txt" | cmp - "$out/$name/CMakeLists.txt" ||
    fail "CMakeLists.txt is not the commit's"
echo "ok $name.tar.gz: $(wc -l <<<"$listed") files of $commit, the same bytes twice"
