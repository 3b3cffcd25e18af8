#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""checktrace.py against small hand-written traces of a press that keeps the
copy there: the orders that keep it safe pass, and each order that loses
it, or leaves the name empty or not durable, fails with its reason."""

import os
import sys
import tempfile

# No byte-code cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checktrace  # noqa: E402

FOLDER = "/game/interiors"
TARGET = FOLDER + "/a.dif"
TEMP = FOLDER + "/.a.dif.tmp"
ASIDE = FOLDER + "/.a.dif.aside"
BAK = TARGET + ".bak"


def q(text):
    return '"' + "".join(f"\\x{b:02x}" for b in text.encode()) + '"'


def marker(name):
    return f"100 access({q('/interiortest-trace/' + name)}, F_OK) = -1 ENOENT (No such file or directory)"


NEW_FILE = [
    f"100 openat(AT_FDCWD, {q(TEMP)}, O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC, 0666) = 5",
    f"100 write(5, {q('new')}, 3) = 3",
    "100 fdatasync(5) = 0",
    "100 close(5) = 0",
]
LINK_OLD = [f"100 linkat(AT_FDCWD, {q(TARGET)}, AT_FDCWD, {q(BAK)}, 0) = 0"]


def copy_old(synced):
    return [
        f"100 openat(AT_FDCWD, {q(TARGET)}, O_RDONLY|O_CLOEXEC) = 6",
        f"100 openat(AT_FDCWD, {q(BAK)}, O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC, 0666) = 7",
        f"100 read(6, {q('old')}, 65536) = 3",
        f"100 write(7, {q('old')}, 3) = 3",
        "100 read(6, \"\", 65536) = 0",
    ] + (["100 fsync(7) = 0"] if synced else []) + ["100 close(7) = 0", "100 close(6) = 0"]


CLONE_OLD = [
    f"100 openat(AT_FDCWD, {q(TARGET)}, O_RDONLY|O_CLOEXEC) = 6",
    f"100 openat(AT_FDCWD, {q(BAK)}, O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC, 0666) = 7",
    "100 ioctl(7, FICLONE, 6) = 0",
    "100 fsync(7) = 0",
]
RENAME_OVER = [f"100 rename({q(TEMP)}, {q(TARGET)}) = 0"]
SYNC_FOLDER = [
    f"100 openat(AT_FDCWD, {q(FOLDER)}, O_RDONLY|O_DIRECTORY|O_CLOEXEC) = 8",
    "100 fsync(8) = 0",
    "100 close(8) = 0",
]
THREE_RENAMES = [
    f"100 rename({q(TEMP)}, {q(BAK)}) = 0",
    f"100 renameat2(AT_FDCWD, {q(BAK)}, AT_FDCWD, {q(TARGET)}, RENAME_EXCHANGE) = -1 EINVAL (Invalid argument)",
    f"100 rename({q(BAK)}, {q(ASIDE)}) = 0",
    f"100 rename({q(TARGET)}, {q(BAK)}) = 0",
    f"100 rename({q(ASIDE)}, {q(TARGET)}) = 0",
]
NEW_AS_BAK_THEN_SWAP = [
    f"100 rename({q(TEMP)}, {q(BAK)}) = 0",
    f"100 renameat2(AT_FDCWD, {q(BAK)}, AT_FDCWD, {q(TARGET)}, RENAME_EXCHANGE) = 0",
]

# name, the press's calls, whether it keeps the copy there, what must fail
# (empty: passes)
CASES = [
    ("link, folder synced, rename over, folder synced",
     NEW_FILE + LINK_OLD + SYNC_FOLDER + RENAME_OVER + SYNC_FOLDER, True, ""),
    ("synced copy, folder synced, rename over, folder synced",
     NEW_FILE + copy_old(True) + SYNC_FOLDER + RENAME_OVER + SYNC_FOLDER, True, ""),
    ("cloned copy, folder synced, rename over, folder synced",
     NEW_FILE + CLONE_OLD + SYNC_FOLDER + RENAME_OVER + SYNC_FOLDER, True, ""),
    ("not kept: rename over, folder synced", NEW_FILE + RENAME_OVER + SYNC_FOLDER, False, ""),
    ("folder sync dropped after the rename",
     NEW_FILE + LINK_OLD + SYNC_FOLDER + RENAME_OVER, True, "no fsync of the folder"),
    ("folder sync dropped between the link and the rename",
     NEW_FILE + LINK_OLD + RENAME_OVER + SYNC_FOLDER, True,
     "before the folder is synced after the second name"),
    ("folder sync dropped between the copy and the rename",
     NEW_FILE + copy_old(True) + RENAME_OVER + SYNC_FOLDER, True,
     "before the folder is synced after the second name"),
    ("copy not synced before the rename",
     NEW_FILE + copy_old(False) + SYNC_FOLDER + RENAME_OVER + SYNC_FOLDER, True, "not synced"),
    ("to be kept, replaced without a second name", NEW_FILE + RENAME_OVER + SYNC_FOLDER, True,
     "before the file there has another name"),
    ("three renames", NEW_FILE + THREE_RENAMES + SYNC_FOLDER, True, "without a file"),
    ("the new file under the .bak name, then a swap",
     NEW_FILE + NEW_AS_BAK_THEN_SWAP + SYNC_FOLDER, True, "held the new file"),
    ("the file there unlinked, then the rename",
     NEW_FILE + [f"100 unlink({q(TARGET)}) = 0"] + RENAME_OVER + SYNC_FOLDER, False,
     "an unlink leaves"),
]


def run(calls, kept):
    with tempfile.NamedTemporaryFile("w", suffix=".trace", delete=False) as trace:
        trace.write("\n".join([marker("press" + TARGET)] + calls + [marker("end")]) + "\n")
    try:
        return checktrace.check(trace.name, "/", {"press": 1}, {"press"} if kept else set())
    finally:
        os.unlink(trace.name)


def main():
    failures = 0
    for name, calls, kept, must_fail in CASES:
        problems = run(calls, kept)
        if must_fail:
            good = any(must_fail in p for p in problems)
        else:
            good = not problems
        print(("ok " if good else "FAIL ") + name + (": " + "; ".join(problems) if problems else ""))
        failures += not good
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
