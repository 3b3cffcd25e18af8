#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader hears of the real programs: each edition's window is
# read through an accessibility bus (AT-SPI, as screen readers on Linux read
# it); its tree is printed, every control must carry a name and no picture
# may be announced without one.
#   accessibility.sh CHINESE ENGLISH
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The test brings its own session bus, which starts the accessibility bus
# when first asked and takes it down when the test ends. Its daemons are not
# shown the display: the accessibility bus would otherwise announce itself on
# the X server's root window, which other tests share.
if [ -z "${INTERIORTEST_OWN_BUS:-}" ]; then
    [ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run" >&2; exit 1; }
    command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] ||
        { echo "FAIL: dbus-run-session or at-spi2-core is missing (scripts/install-deps)" >&2; exit 1; }
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    status=0
    env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS \
        INTERIORTEST_OWN_BUS=1 INTERIORTEST_DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$runtime" GSETTINGS_BACKEND=memory \
        dbus-run-session -- bash "$0" "$@" </dev/null || status=$?
    # The accessibility bus ends on its own once the session bus has gone,
    # taking its registry with it; the test waits for that, so that it
    # leaves nothing running.
    launcher=$(cat "$runtime/launcher.pid" 2>/dev/null || true)
    if [ -n "$launcher" ]; then
        for _ in $(seq 50); do
            kill -0 "$launcher" 2>/dev/null || break
            sleep 0.2
        done
        if kill -0 "$launcher" 2>/dev/null; then
            echo "FAIL: the accessibility bus outlived its session; ended" >&2
            kill "$launcher" 2>/dev/null || true
            status=1
        fi
    fi
    exit "$status"
fi

export DISPLAY=$INTERIORTEST_DISPLAY
source "$here/../lib/common.sh"
chinese=$1 english=$2
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

# The accessibility bus, started through the session bus. The program finds
# it there (Qt 6.4 ignores a bus given in AT_SPI_BUS_ADDRESS: it misses its
# own signal that the bus is there); the reader is told the address, so that
# it looks nowhere else.
address=$(timeout 20 dbus-send --session --print-reply=literal --reply-timeout=15000 \
    --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) ||
    fail "the session bus started no accessibility bus"
address=${address//[[:space:]]/}
launcher=$(timeout 20 dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus) ||
    fail "the accessibility bus has no process"
echo "${launcher##* }" >"$XDG_RUNTIME_DIR/launcher.pid"
# Without a screen reader running, Qt only serves the bus when told to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

status=0
# read_tree BINARY EDITION ROLE=COUNT...: the least count of each role tells
# a tree read short from a named one.
read_tree() {
    local binary=$1 name=$2
    shift 2
    mkdir -p "$work/$name"
    start_program "$binary" "$work/$name"
    AT_SPI_BUS_ADDRESS=$address timeout -k 5 90 /usr/bin/python3 "$here/accessibility.py" "$pid" "$name" "$@" || status=1
    stop_program
}

read_tree "$chinese" chinese "push button=6" "check box=5" "page tab=4" "text=4"
read_tree "$english" english "push button=5" "check box=4" "page tab=4" "text=4"
exit "$status"
