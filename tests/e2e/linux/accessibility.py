#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the accessibility tree of a running program as a screen reader does
(AT-SPI), prints it, and checks what the screen reader would announce: every
control the user can reach has a name, and no picture is announced unnamed.

    accessibility.py PID EDITION ROLE=COUNT...

Each ROLE=COUNT says how many controls of that role (AT-SPI role name, such
as "push button") the window holds at least, so that a tree read short
cannot pass for a named one. Ends with 0 when all holds, 1 otherwise.
"""

import sys
import time

import pyatspi

# Controls a user reaches with the keyboard or the pointer: the screen reader
# says their name when they take the focus.
NAMED_ROLES = {
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_TOGGLE_BUTTON,
}
# Pictures: announced as "image" with their name, or unlabelled without one.
PICTURE_ROLES = {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON, pyatspi.ROLE_ANIMATION}
SHOWN_STATES = [
    (pyatspi.STATE_FOCUSABLE, "focusable"),
    (pyatspi.STATE_ENABLED, "enabled"),
    (pyatspi.STATE_SHOWING, "showing"),
]


def find_application(pid, seconds):
    """The program's application object on the bus, once it has registered."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application going away while we look
                continue
        time.sleep(0.25)
    return None


def walk(node, depth, path, out):
    """Every node under node, with its depth and its path of roles and
    places among its siblings (which tells an unnamed node apart)."""
    out.append((depth, path, node))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, "%s/%s[%d]" % (path, child.getRoleName(), i), out)


def describe(node):
    states = node.getState()
    flags = [word for state, word in SHOWN_STATES if states.contains(state)]
    return '%s "%s"%s' % (node.getRoleName(), node.name or "",
                           " [" + ", ".join(flags) + "]" if flags else "")


def main():
    pid, edition = int(sys.argv[1]), sys.argv[2]
    least = {}
    for arg in sys.argv[3:]:
        role, count = arg.rsplit("=", 1)
        least[role] = int(count)

    # A call the program does not answer fails after 5 s instead of hanging.
    pyatspi.setTimeout(5000, 15000)
    app = find_application(pid, 20)
    if app is None:
        print("FAIL: %s: the program never appeared on the accessibility bus" % edition)
        return 1

    nodes = []
    walk(app, 0, app.getRoleName(), nodes)
    print("%s: the accessibility tree" % edition)
    faults = []
    counts = {}
    for depth, path, node in nodes:
        line = "  " * depth + describe(node)
        print("  " + line)
        role = node.getRole()
        counts[node.getRoleName()] = counts.get(node.getRoleName(), 0) + 1
        if role in NAMED_ROLES and not (node.name or "").strip():
            faults.append("a %s without a name: %s" % (node.getRoleName(), path))
        if role in PICTURE_ROLES and not (node.name or "").strip():
            faults.append("an unnamed picture is announced: %s" % path)
    for role, count in least.items():
        if counts.get(role, 0) < count:
            faults.append("%d of %s in the tree, %d expected at least"
                          % (counts.get(role, 0), role, count))
    for fault in faults:
        print("FAIL: %s: %s" % (edition, fault))
    if not faults:
        print("ok %s: every control is named, no unnamed picture" % edition)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
