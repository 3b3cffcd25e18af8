#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks a system-call trace (strace -f -xx -s 4096 -o TRACE) of the tool
replacing its files, against the order that keeps them safe:

- the new content of a file reaches the disk (fdatasync or fsync on the new
  file, after its last write) before the step that gives it the file's
  name: a rename, a swap (renameat2 RENAME_EXCHANGE) or a link;
- the folder is synced (fsync of the folder) after that step, before the
  handler ends;
- no such file is written in place;
- each handler replaces each file as often as it is told, once;
- the file's name is never empty: no rename takes the file away from it and
  no unlink removes it (a swap, which puts the other file in its place, is
  one step);
- where the section keeps the file that was there (SECTION=COUNT:kept),
  that file has another name when the new one takes its name: a link, a
  swap, or a copy of it (its data read from it) synced before, and that
  name is on the disk: the folder was synced after it was made; and no name
  it is kept under ever held the new file, so that a kill on the way never
  leaves a kept name that holds the new bytes.

The trace is cut into sections by the test program's markers: access() of
"/interiortest-trace/<section><the absolute path of the file it replaces>",
and "/interiortest-trace/end" after the last section. Arguments:

  checktrace.py TRACE START_FOLDER SECTION=COUNT[:kept]...

SECTION=COUNT says that in the section SECTION its file is replaced exactly COUNT
times; no section replaces another section's file. :kept says that the file
there before is kept.
"""

import copy
import os
import re
import sys

MARKER = "/interiortest-trace/"


def decode(text):
    """strace -xx prints every string as \\xNN escapes."""
    out = bytearray()
    i = 0
    while i < len(text):
        if text.startswith("\\x", i):
            out.append(int(text[i + 2 : i + 4], 16))
            i += 4
        elif text[i] == "\\":
            escapes = {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12, "\\": 92, '"': 34}
            out.append(escapes.get(text[i + 1], ord(text[i + 1])))
            i += 2
        else:
            out += text[i].encode()
            i += 1
    return out.decode("utf-8", "surrogateescape")


def split_args(text):
    """The top-level arguments of a call, strings decoded."""
    args, depth, current, i = [], 0, "", 0
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            current += "\0S" + decode(text[i + 1 : j])
            i = j + 1
            # "..." after a string cut short.
            continue
        if c in "[{(":
            depth += 1
        elif c in "]})":
            depth -= 1
        if c == "," and depth == 0:
            args.append(current.strip())
            current = ""
        else:
            current += c
        i += 1
    if current.strip():
        args.append(current.strip())
    return [a[2:] if a.startswith("\0S") else a for a in args]


CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)(.*)$")


def calls(path):
    """(pid, name, args, result) for each finished call, in order."""
    pending = {}
    with open(path, encoding="latin-1") as trace:
        for raw in trace:
            line = raw.rstrip("\n")
            m = re.match(r"^(\d+)\s+(.*)$", line)
            if not m:
                continue
            pid, rest = m.group(1), m.group(2)
            if rest.endswith("<unfinished ...>"):
                pending[pid] = rest[: -len("<unfinished ...>")].rstrip()
                continue
            resumed = re.match(r"^<\.\.\. (\w+) resumed>(.*)$", rest)
            if resumed:
                rest = pending.pop(pid, resumed.group(1) + "(") + resumed.group(2)
            m = CALL.match(pid + " " + rest)
            if not m:
                continue
            result = m.group(4)
            yield int(pid), m.group(2), split_args(m.group(3)), (
                int(result) if result != "?" else None
            )


class File:
    """A file the traced program made, as its data goes to the disk."""

    count = 0

    def __init__(self, original_of=None):
        File.count += 1
        self.id = File.count
        self.synced = original_of is not None
        self.original_of = original_of  # the file there before a section, of this path
        self.copy_of = None  # the File whose data was read into this one
        self.names = set()  # every name it had


class Handle:
    def __init__(self, path, file):
        self.path = path  # what was opened (for an unnamed file, its folder)
        self.file = file  # a File the program made, or None


def markers(trace_path):
    """The sections of the trace and the file each replaces."""
    found = {}
    for _, name, args, result in calls(trace_path):
        if name == "access" and args and args[0].startswith(MARKER):
            section, _, path = args[0][len(MARKER) :].partition("/")
            if section != "end":
                found[section] = os.path.normpath("/" + path)
    return found


def check(trace_path, start, expectations, kept_sections=()):
    files_of_sections = markers(trace_path)
    targets = set(files_of_sections.values())
    problems = []
    tables = {}  # pid -> {fd: Handle}, shared by threads
    first_pid = None
    cwd = start
    names = {}  # path -> File, for files the program made
    section = None
    sections_seen = []
    replaced = {}  # (section, name) -> count
    awaiting_folder_sync = []  # (folder, what) since the last folder sync
    folder_syncs = set()
    last_read = {}  # pid -> the File it read from last
    originals = {}  # path -> the File there when its section began
    names_unsynced = set()  # paths given by a link or rename since their folder's last sync

    def give_name(path, file):
        names[path] = file
        if file is not None:
            file.names.add(path)

    def table(pid):
        nonlocal first_pid
        if first_pid is None:
            first_pid = pid
        if pid not in tables:
            # A thread or a process not yet announced: as its parent.
            tables[pid] = tables.setdefault(first_pid, {})
        return tables[pid]

    def resolve(pid, dirfd, path):
        if path.startswith("/"):
            return os.path.normpath(path)
        base = cwd
        if dirfd not in (None, "AT_FDCWD"):
            handle = table(pid).get(int(dirfd))
            base = handle.path if handle else cwd
        return os.path.normpath(os.path.join(base, path))

    def is_target(path):
        return path in targets

    def close_section():
        for folder, what in awaiting_folder_sync:
            problems.append(f"{section}: no fsync of the folder {folder} after {what}")
        awaiting_folder_sync.clear()

    def emptied(path, how):
        if section is not None and is_target(path) and names.get(path) is not None:
            problems.append(f"{section}: {how} leaves {path} without a file")

    def kept_under(old):
        """The names that hold the file `old` or a synced copy of it."""
        return sorted(
            path for path, file in names.items()
            if file is not None and (file is old or (file.copy_of is old and file.synced))
        )

    def check_kept(path, old, new, how):
        # The file to keep is the one there when the section began, even
        # when it left the name before.
        old = originals.get(path, old)
        if section not in kept_sections or old is None:
            return
        unsynced = sorted(p for p, f in names.items() if f is not None and f.copy_of is old and not f.synced)
        kept = [p for p in kept_under(old) if p != path]
        if not kept:
            detail = f" (the copy at {unsynced[0]} not synced)" if unsynced else ""
            problems.append(f"{section}: {how} onto {path} before the file there has another name{detail}")
            return
        if all(p in names_unsynced for p in kept):
            problems.append(
                f"{section}: {how} onto {path} before the folder is synced after the second name {kept[0]}"
            )
        if new is not None:
            for p in kept:
                if p in new.names:
                    problems.append(f"{section}: {p}, where the file there is kept, held the new file")

    def published(path, file, how, old=None):
        if section is None:
            return
        check_kept(path, old, file, how)
        replaced[(section, path)] = replaced.get((section, path), 0) + 1
        if file is None:
            problems.append(f"{section}: {how} gives {path} a file not written in the trace")
        elif not file.synced:
            problems.append(f"{section}: {how} gives {path} a file whose data was not synced")
        awaiting_folder_sync.append((os.path.dirname(path), f"{how} onto {path}"))

    for pid, name, args, result in calls(trace_path):
        fds = table(pid)
        if name == "access" and args and args[0].startswith(MARKER):
            close_section()
            section = args[0][len(MARKER) :].partition("/")[0]
            sections_seen.append(section)
            if section == "end":
                section = None
            elif files_of_sections.get(section):
                # The file there before, if any: written before the section
                # (the test makes it) or not in the trace at all.
                target = files_of_sections[section]
                if names.get(target) is None:
                    give_name(target, File(original_of=target))
                names[target].original_of = target
                originals[target] = names[target]
            continue
        if result is None or result < 0:
            continue
        if name in ("clone", "clone3", "fork", "vfork"):
            shared = "CLONE_FILES" in (args[0] if args else "")
            tables[result] = fds if shared else copy.copy(fds)
            continue
        if name in ("open", "openat", "creat"):
            if name == "openat":
                path, flags = resolve(pid, args[0], args[1]), args[2]
            else:
                path = resolve(pid, None, args[0])
                flags = "O_WRONLY|O_CREAT|O_TRUNC" if name == "creat" else args[1]
            if "O_TMPFILE" in flags:
                fds[result] = Handle(path, File())
                continue
            writes = "O_WRONLY" in flags or "O_RDWR" in flags
            if writes and is_target(path) and section is not None:
                problems.append(f"{section}: {path} opened for writing in place ({flags})")
            if "O_CREAT" in flags and ("O_TRUNC" in flags or path not in names):
                give_name(path, File())
                names_unsynced.add(path)
            fds[result] = Handle(path, names.get(path))
            continue
        if name == "close":
            fds.pop(int(args[0]), None)
            continue
        if name in ("dup", "dup2", "dup3") or (name == "fcntl" and "F_DUPFD" in args[1]):
            handle = fds.get(int(args[0]))
            if handle:
                fds[result] = handle
            continue
        if name in ("read", "pread64", "readv", "preadv", "preadv2"):
            handle = fds.get(int(args[0]))
            if handle and handle.file and result > 0:
                last_read[pid] = handle.file
            continue
        if name in ("write", "pwrite64", "writev", "pwritev", "pwritev2", "ftruncate", "sendfile"):
            handle = fds.get(int(args[0]))
            if handle and handle.file:
                handle.file.synced = False
                source = last_read.get(pid)
                if name == "sendfile":
                    source_handle = fds.get(int(args[1]))
                    source = source_handle.file if source_handle else None
                if source is not None and source.original_of and name != "ftruncate":
                    handle.file.copy_of = source
            continue
        if name == "ioctl" and len(args) > 2 and args[1] == "FICLONE":
            # A clone of another file's data (btrfs, XFS).
            handle, source_handle = fds.get(int(args[0])), fds.get(int(args[2]))
            if handle and handle.file:
                handle.file.synced = False
                if source_handle and source_handle.file and source_handle.file.original_of:
                    handle.file.copy_of = source_handle.file
            continue
        if name == "copy_file_range":
            handle = fds.get(int(args[2]))
            if handle and handle.file:
                handle.file.synced = False
                source_handle = fds.get(int(args[0]))
                if source_handle and source_handle.file and source_handle.file.original_of:
                    handle.file.copy_of = source_handle.file
            continue
        if name in ("fdatasync", "fsync"):
            handle = fds.get(int(args[0]))
            if not handle:
                continue
            if handle.file:
                handle.file.synced = True
            else:
                folder_syncs.add(handle.path)
                names_unsynced.difference_update(
                    [p for p in names_unsynced if os.path.dirname(p) == handle.path]
                )
                awaiting_folder_sync[:] = [
                    (folder, what) for (folder, what) in awaiting_folder_sync
                    if folder != handle.path
                ]
            continue
        if name in ("chdir", "fchdir"):
            if name == "chdir":
                cwd = resolve(pid, None, args[0])
            elif fds.get(int(args[0])):
                cwd = fds[int(args[0])].path
            continue
        if name in ("unlink", "unlinkat"):
            path = resolve(pid, args[0], args[1]) if name == "unlinkat" else resolve(pid, None, args[0])
            emptied(path, "an unlink")
            names.pop(path, None)
            continue
        if name in ("rename", "renameat", "renameat2"):
            if name == "rename":
                old, new, flags = resolve(pid, None, args[0]), resolve(pid, None, args[1]), ""
            else:
                old = resolve(pid, args[0], args[1])
                new = resolve(pid, args[2], args[3])
                flags = args[4] if len(args) > 4 else ""
            if "RENAME_EXCHANGE" in flags:
                first, second = names.get(new), names.get(old)
                give_name(old, first)
                give_name(new, second)
                for path, other in ((old, new), (new, old)):
                    if is_target(path):
                        published(path, names[path], "a swap", names[other])
                continue
            emptied(old, "a rename away")
            file = names.pop(old, None)
            replaced_file = names.get(new)
            if is_target(new):
                # Checked with the new file still under its old name: only
                # the rename takes it.
                give_name(new, file)
                published(new, file, "a rename", replaced_file)
            else:
                give_name(new, file)
                names_unsynced.add(new)
            continue
        if name in ("link", "linkat"):
            if name == "link":
                source, new, flags = args[0], resolve(pid, None, args[1]), ""
                file = names.get(resolve(pid, None, source))
            else:
                source, new, flags = args[1], resolve(pid, args[2], args[3]), args[4]
                if "AT_EMPTY_PATH" in flags and source == "":
                    handle = fds.get(int(args[0]))
                    file = handle.file if handle else None
                elif re.match(r"^/proc/(self|\d+)/fd/\d+$", source):
                    handle = fds.get(int(source.rsplit("/", 1)[1]))
                    file = handle.file if handle else None
                else:
                    file = names.get(resolve(pid, args[0], source))
            replaced_file = names.get(new)
            give_name(new, file)
            if is_target(new):
                published(new, file, "a link", replaced_file)
            else:
                names_unsynced.add(new)
            continue

    close_section()
    if "end" not in sections_seen:
        problems.append("the trace has no end marker: the traced program did not finish")
    for want_section, count in expectations.items():
        if want_section not in files_of_sections:
            problems.append(f"{want_section}: no such section in the trace")
            continue
        path = files_of_sections[want_section]
        got = replaced.get((want_section, path), 0)
        if got != count:
            problems.append(f"{want_section}: {path} replaced {got} times, not {count}")
    for (got_section, path), got in replaced.items():
        if files_of_sections.get(got_section) != path:
            problems.append(f"{got_section}: {path} replaced {got} times, not at all")
    return problems


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    expectations = {}
    kept_sections = set()
    for argument in sys.argv[3:]:
        section, count = argument.rsplit("=", 1)
        count, _, kept = count.partition(":")
        expectations[section] = int(count)
        if kept == "kept":
            kept_sections.add(section)
    problems = check(sys.argv[1], os.path.normpath(sys.argv[2]), expectations, kept_sections)
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        return 1
    print(f"ok: {', '.join(f'{p} {c}' for p, c in expectations.items())} replacement(s); "
          "data synced before each new name, the folder after, no name left empty"
          + (f"; the file there kept under another name first ({', '.join(sorted(kept_sections))})"
             if kept_sections else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
