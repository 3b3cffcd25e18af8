#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Traces the system calls of one press, one Apply and one log save (a case
# of the window tests) and checks their order with checktrace.py: each new
# file synced before it takes its name, the folder synced after, one
# replacement of each file:
#   trace.sh WINDOW_TESTS
set -euo pipefail
window_tests=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
calls=open,openat,creat,close,dup,dup2,dup3,fcntl,clone,clone3,fork,vfork
calls+=,write,pwrite64,writev,pwritev,pwritev2,ftruncate,sendfile,copy_file_range
calls+=,fdatasync,fsync,rename,renameat,renameat2,link,linkat,unlink,unlinkat
calls+=,chdir,fchdir,access
if ! QT_QPA_PLATFORM=offscreen strace -f -xx -s 4096 -e signal=none -e trace="$calls" \
    -o "$work/trace" "$window_tests" --gtest_filter=SystemCallTrace.PressApplyAndLogSave \
    </dev/null >"$work/out" 2>&1; then
    cat "$work/out"
    echo "FAIL: the traced case failed" >&2
    exit 1
fi
python3 "$here/checktrace.py" "$work/trace" "$work" press=1 apply=1 logsave=1
