// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <span>

// The steps in which file systems keep last-write times: how far apart two
// times may be and still be one stored time. The placement never takes less
// than two seconds (placement::stepUsed()), as a volume may say it is
// another kind than the disk behind it; the finer steps here (exFAT's 10 ms,
// NTFS's 100 ns) are what each kind keeps, as information.
namespace filesystemstep {

// One kind of file system, as Linux names it (statfs's f_type) and as
// Windows does (GetVolumeInformationW's file system name; empty when that
// system has no such kind), with its step in milliseconds.
struct Row {
    const char* kind;
    unsigned long linuxType;
    const char* windowsName;
    qint64 stepMs;
};

// Every kind that is told apart. FAT keeps two seconds; exFAT ten
// milliseconds; a FUSE driver or a network share (and an unknown kind) what
// lies behind it, which may be FAT, so two seconds; NTFS, ReFS and Linux's
// own file systems keep far finer times.
std::span<const Row> rows();

// The step of a file system that is not in rows(): two seconds, the
// coarsest there is. A step too coarse costs only a comparison of bytes.
constexpr qint64 kUnknownStepMs = 2000;

// The step of the row of that Linux type, or of that Windows name (case
// does not matter; a remote drive counts as a network share whatever it
// says its file system is).
qint64 stepOfLinuxType(unsigned long type);
qint64 stepOfWindowsName(const QString& name, bool remote);

// The step of the file system holding folder (kUnknownStepMs when it cannot
// be asked).
qint64 stepOfFileSystem(const QString& folder);

} // namespace filesystemstep
