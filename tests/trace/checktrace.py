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
- the same holds for every other name given, in the folder of such a file,
  to a file the program wrote (a temporary, a copy kept as a backup);
- the file's name is never taken away (renamed from, unlinked): it always
  names the old file or the new one;
- no file the program wrote takes a backup's name (".bak"): a backup only
  ever holds a file that was there before;
- no such file is written in place;
- each handler replaces each file as often as it is told, once.

The trace is cut into sections by the test program's markers: access() of
"/interiortest-trace/<section><the absolute path of the file it replaces>",
and "/interiortest-trace/end" after the last section. Arguments:

  checktrace.py TRACE START_FOLDER SECTION=COUNT...

SECTION=COUNT says that in the section SECTION its file is replaced exactly COUNT
times; no section replaces another section's file.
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

    def __init__(self, section=None):
        File.count += 1
        self.id = File.count
        self.synced = False
        self.section = section  # the section that made it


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


def check(trace_path, start, expectations):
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

    def published(path, file, how):
        if section is None:
            return
        replaced[(section, path)] = replaced.get((section, path), 0) + 1
        if file is None:
            problems.append(f"{section}: {how} gives {path} a file not written in the trace")
        elif not file.synced:
            problems.append(f"{section}: {how} gives {path} a file whose data was not synced")
        awaiting_folder_sync.append((os.path.dirname(path), f"{how} onto {path}"))

    target_folders = {os.path.dirname(t) for t in targets}

    def named(path, file, how):
        """A name given to a file that is not a target's: only files this
        section wrote count (what was there before is the user's)."""
        if section is None or os.path.dirname(path) not in target_folders:
            return
        if file is not None and file.section != section:
            file = None
        if file is not None and path.endswith(".bak"):
            problems.append(f"{section}: {how} gives the backup {path} a file the program wrote")
        if file is not None and not file.synced:
            problems.append(f"{section}: {how} gives {path} a file whose data was not synced")
        awaiting_folder_sync.append((os.path.dirname(path), f"{how} onto {path}"))

    def taken_away(path, how):
        if section is not None and is_target(path):
            problems.append(f"{section}: {how} takes the name {path} away")

    for pid, name, args, result in calls(trace_path):
        fds = table(pid)
        if name == "access" and args and args[0].startswith(MARKER):
            close_section()
            section = args[0][len(MARKER) :].partition("/")[0]
            sections_seen.append(section)
            if section == "end":
                section = None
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
                fds[result] = Handle(path, File(section))
                continue
            writes = "O_WRONLY" in flags or "O_RDWR" in flags
            if writes and is_target(path) and section is not None:
                problems.append(f"{section}: {path} opened for writing in place ({flags})")
            if "O_CREAT" in flags and ("O_TRUNC" in flags or path not in names):
                names[path] = File(section)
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
        if name in ("write", "pwrite64", "writev", "pwritev", "pwritev2", "ftruncate", "sendfile"):
            handle = fds.get(int(args[0]))
            if handle and handle.file:
                handle.file.synced = False
            continue
        if name == "copy_file_range":
            handle = fds.get(int(args[2]))
            if handle and handle.file:
                handle.file.synced = False
            continue
        if name in ("fdatasync", "fsync"):
            handle = fds.get(int(args[0]))
            if not handle:
                continue
            if handle.file:
                handle.file.synced = True
            else:
                folder_syncs.add(handle.path)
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
            taken_away(path, "an unlink")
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
                names[old], names[new] = names.get(new), names.get(old)
                for path in (old, new):
                    if is_target(path):
                        published(path, names[path], "a swap")
                continue
            taken_away(old, "a rename")
            file = names.pop(old, None)
            names[new] = file
            if is_target(new):
                published(new, file, "a rename")
            else:
                named(new, file, "a rename")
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
            names[new] = file
            if is_target(new):
                published(new, file, "a link")
            else:
                named(new, file, "a link")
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
    for argument in sys.argv[3:]:
        section, count = argument.rsplit("=", 1)
        expectations[section] = int(count)
    problems = check(sys.argv[1], os.path.normpath(sys.argv[2]), expectations)
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        return 1
    print(f"ok: {', '.join(f'{p} {c}' for p, c in expectations.items())} replacement(s); "
          "data synced before each new name, the folder after")
    return 0


if __name__ == "__main__":
    sys.exit(main())
