#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Small FAT32 and exFAT file systems for the tests that place files on them,
# each an image file under FOLDER, mounted through its FUSE driver:
#   mounts.sh mount FOLDER     makes FOLDER/fat and FOLDER/exfat
#   mounts.sh unmount FOLDER   unmounts them and removes the images
# FAT is mounted by fusefat from the image; exfat-fuse wants a block device,
# so the exFAT image is attached to a loop device first. Both need root and
# /dev/fuse. A file system that cannot be mounted here is not an error: its
# reason is left in FOLDER/NAME.skip for the tests that need it (they skip
# themselves with it), and mount exits 77. Mounts and loop devices that a
# killed run left behind are taken down before new ones are made.
set -uo pipefail
verb=${1:-} folder=${2:-}
[ -n "$verb" ] && [ -n "$folder" ] || { echo "usage: mounts.sh mount|unmount FOLDER" >&2; exit 2; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

# mounted DIR: DIR is a mount point in this system's table, even one whose
# driver died (where stat says "not connected").
mounted() {
    # The table writes a blank as \040; awk takes the path from the
    # environment, where it reads no escapes of its own.
    MOUNT_POINT=${1// /\\040} awk '$5 == ENVIRON["MOUNT_POINT"] { found = 1 } END { exit !found }' \
        /proc/self/mountinfo
}

take_down() {
    local name=$1 dir="$folder/$1"
    for _ in 1 2 3 4 5; do
        mounted "$dir" || break
        umount "$dir" 2>/dev/null || { sleep 0.5; continue; }
    done
    if mounted "$dir"; then
        echo "$dir busy: detached lazily" >&2
        umount -l "$dir" 2>/dev/null || fusermount -uz "$dir" 2>/dev/null
    fi
    # Loop devices over this image, also over an earlier image of this name
    # that was removed while attached.
    if command -v losetup >/dev/null; then
        losetup -nl -O NAME,BACK-FILE 2>/dev/null |
            while read -r device back; do
                case $back in "$folder/$name.img" | "$folder/$name.img (deleted)")
                    losetup -d "$device" 2>/dev/null ;;
                esac
            done
    fi
    rm -f "$folder/$name.img" "$folder/$name.skip"
}

# skip NAME REASON: NAME is not mounted here, for REASON.
skip() {
    echo "$2" >"$folder/$1.skip"
    echo "Skipped $1: $2" >&2
    skipped=1
}

# needs NAME COMMAND...: each command is there, else NAME is skipped.
needs() {
    local name=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || PATH=$PATH:/sbin:/usr/sbin command -v "$tool" >/dev/null || {
            skip "$name" "$tool is missing (scripts/install-deps installs it)"
            return 1
        }
    done
}

mount_fat() {
    needs fat mkfs.vfat fusefat || return
    truncate -s 48M "$folder/fat.img" && mkfs.vfat -F 32 -n FATTEST "$folder/fat.img" >/dev/null ||
        { skip fat "mkfs.vfat failed"; return; }
    # rw+: fusefat mounts read-only otherwise. It prints its table to stdout.
    fusefat -o rw+ "$folder/fat.img" "$folder/fat" >/dev/null 2>"$folder/fat.err" ||
        { skip fat "fusefat failed: $(cat "$folder/fat.err")"; return; }
    mounted "$folder/fat" || { skip fat "fusefat left no mount"; return; }
}

mount_exfat() {
    needs exfat mkfs.exfat losetup mount.exfat-fuse || return
    truncate -s 32M "$folder/exfat.img" && mkfs.exfat -L EXFATTEST "$folder/exfat.img" >/dev/null ||
        { skip exfat "mkfs.exfat failed"; return; }
    local device
    device=$(losetup -f --show "$folder/exfat.img" 2>"$folder/exfat.err") ||
        { skip exfat "no loop device: $(cat "$folder/exfat.err")"; return; }
    PATH=$PATH:/sbin:/usr/sbin mount.exfat-fuse "$device" "$folder/exfat" >/dev/null 2>"$folder/exfat.err" || {
        losetup -d "$device"
        skip exfat "mount.exfat-fuse failed: $(cat "$folder/exfat.err")"
        return
    }
    mounted "$folder/exfat" || { skip exfat "mount.exfat-fuse left no mount"; return; }
}

case $verb in
unmount)
    take_down fat
    take_down exfat
    rm -f "$folder/fat.err" "$folder/exfat.err"
    ! mounted "$folder/fat" && ! mounted "$folder/exfat"
    ;;
mount)
    take_down fat
    take_down exfat
    mkdir -p "$folder/fat" "$folder/exfat"
    skipped=
    if [ "$(id -u)" -ne 0 ]; then
        skip fat "mounting needs root"
        skip exfat "mounting needs root"
    elif [ ! -c /dev/fuse ] || [ ! -w /dev/fuse ]; then
        skip fat "no usable /dev/fuse"
        skip exfat "no usable /dev/fuse"
    else
        mount_fat
        mount_exfat
    fi
    for name in fat exfat; do
        [ -e "$folder/$name.skip" ] || echo "$name mounted on $folder/$name"
    done
    [ -z "$skipped" ] || exit 77
    ;;
*)
    echo "usage: mounts.sh mount|unmount FOLDER" >&2
    exit 2
    ;;
esac
