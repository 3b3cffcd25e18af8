#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Traces the system calls of one press, one Apply and one log save (a case
# of the window tests) and checks their order with checktrace.py: each new
# file synced before it takes its name, the folder synced after, one
# replacement of each file, the interior's name never empty and the copy it
# held kept under another name before the new one takes it:
#   trace.sh WINDOW_TESTS [fat|nolinks]
# With fat, the game's folder lies on the FAT mount in INTERIORTEST_TEST_FAT
# (tests/fs/mounts.sh), which cannot exchange two names; exits 77 where it
# is not mounted. With nolinks, the press refuses itself hard links as FAT
# does (its test switch), so the copy aside is traced without the mount.
set -euo pipefail
window_tests=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${2:-}" = fat ]; then
    mounts=${INTERIORTEST_TEST_FAT:-}
    if [ -z "$mounts" ] || ! mountpoint -q "$mounts" 2>/dev/null; then
        echo "Skipped: no FAT mount here: $(cat "$mounts.skip" 2>/dev/null || echo "INTERIORTEST_TEST_FAT names no mounted folder")" >&2
        exit 77
    fi
    game_parent=$(mktemp -d -p "$mounts" trace.XXXXXX)
    trap 'rm -rf "$work" "$game_parent"' EXIT
    export INTERIORTEST_TRACE_GAME_PARENT=$game_parent
elif [ "${2:-}" = nolinks ]; then
    export INTERIORTEST_TRACE_NO_HARD_LINKS=1
fi
cd "$work"
calls=open,openat,creat,close,dup,dup2,dup3,fcntl,clone,clone3,fork,vfork
calls+=,write,pwrite64,writev,pwritev,pwritev2,ftruncate,sendfile,copy_file_range,ioctl
calls+=,fdatasync,fsync,rename,renameat,renameat2,link,linkat,unlink,unlinkat
calls+=,chdir,fchdir,access,read,pread64,readv,preadv,preadv2
if ! QT_QPA_PLATFORM=offscreen strace -f -xx -s 4096 -e signal=none -e trace="$calls" \
    -o "$work/trace" "$window_tests" --gtest_filter=SystemCallTrace.PressApplyAndLogSave \
    </dev/null >"$work/out" 2>&1; then
    cat "$work/out"
    echo "FAIL: the traced case failed" >&2
    exit 1
fi
python3 "$here/checktrace.py" "$work/trace" "$work" press=1:kept apply=1 logsave=1
