#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A network mount for the tests that place files on one: an SSH server on
# 127.0.0.1 exporting FOLDER/exported, mounted by sshfs with its default
# options on FOLDER/sshfs, as a user mounts a NAS:
#   sshfs.sh mount FOLDER     starts the server and mounts
#   sshfs.sh unmount FOLDER   unmounts and stops the server
# The server's host key and the user's key are made here, in FOLDER/keys,
# and the server takes only that key. Mounting needs root (the server's
# privilege separation) and /dev/fuse. Where the mount cannot be made, its
# reason is left in FOLDER/sshfs.skip for the tests that need it (they skip
# themselves with it), and mount exits 77.
set -uo pipefail
verb=${1:-} folder=${2:-}
[ -n "$verb" ] && [ -n "$folder" ] || { echo "usage: sshfs.sh mount|unmount FOLDER" >&2; exit 2; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
keys=$folder/keys mount_point=$folder/sshfs

mounted() {
    MOUNT_POINT=${1// /\\040} awk '$5 == ENVIRON["MOUNT_POINT"] { found = 1 } END { exit !found }' \
        /proc/self/mountinfo
}

take_down() {
    for _ in 1 2 3 4 5; do
        mounted "$mount_point" || break
        fusermount3 -u "$mount_point" 2>/dev/null || umount "$mount_point" 2>/dev/null || sleep 0.5
    done
    mounted "$mount_point" && { umount -l "$mount_point" 2>/dev/null || fusermount3 -uz "$mount_point"; }
    if [ -s "$keys/sshd.pid" ]; then
        kill "$(cat "$keys/sshd.pid")" 2>/dev/null
        rm -f "$keys/sshd.pid"
    fi
    rm -rf "$keys" "$folder/exported" "$folder/sshfs.skip" "$folder/sshfs.err"
}

skip() {
    echo "$1" >"$folder/sshfs.skip"
    echo "Skipped sshfs: $1" >&2
    exit 77
}

start_server() {
    local sshd
    sshd=$(PATH=$PATH:/usr/sbin:/sbin command -v sshd) || skip "sshd is missing (scripts/install-deps installs openssh-server)"
    for tool in ssh ssh-keygen sshfs fusermount3; do
        command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps installs it)"
    done
    [ "$(id -u)" -eq 0 ] || skip "the SSH server and the mount need root"
    [ -c /dev/fuse ] && [ -w /dev/fuse ] || skip "no usable /dev/fuse"
    mkdir -p "$keys" "$folder/exported" "$mount_point" && chmod 700 "$keys"
    ssh-keygen -q -t ed25519 -N '' -C host -f "$keys/host" &&
        ssh-keygen -q -t ed25519 -N '' -C user -f "$keys/user" ||
        skip "ssh-keygen failed"
    cp "$keys/user.pub" "$keys/authorized_keys"
    # The server refuses to start without its privilege separation folder.
    mkdir -p /run/sshd
    local port
    for _ in 1 2 3 4 5 6 7 8; do
        port=$((20000 + RANDOM % 40000))
        cat >"$keys/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey "$keys/host"
AuthorizedKeysFile "$keys/authorized_keys"
PidFile "$keys/sshd.pid"
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
EOF
        # Without -D the server goes to the background once it listens, and
        # exits at once when the port is taken.
        "$sshd" -f "$keys/sshd_config" -E "$keys/sshd.log" && break
        port=
    done
    [ -n "$port" ] || skip "sshd did not start: $(tail -3 "$keys/sshd.log" 2>/dev/null)"
    echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$keys/host.pub")" >"$keys/known_hosts"
    echo "$port" >"$keys/port"
}

case $verb in
unmount)
    take_down
    ! mounted "$mount_point"
    ;;
mount)
    take_down
    start_server
    # Default options, as a user mounts: only what reaching this server
    # needs. ssh splits an option's value at blanks unless it is quoted.
    sshfs -p "$(cat "$keys/port")" \
        -o IdentityFile="\"$keys/user\"" -o UserKnownHostsFile="\"$keys/known_hosts\"" \
        -o StrictHostKeyChecking=yes -o BatchMode=yes \
        "$(id -un)@127.0.0.1:$folder/exported" "$mount_point" 2>"$folder/sshfs.err" ||
        skip "sshfs failed: $(cat "$folder/sshfs.err")"
    mounted "$mount_point" || skip "sshfs left no mount"
    echo "sshfs mounted on $mount_point, exporting $folder/exported"
    ;;
*)
    echo "usage: sshfs.sh mount|unmount FOLDER" >&2
    exit 2
    ;;
esac
