// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filesystemstep.h"

#include <QDir>
#include <QFile>
#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/vfs.h>
#endif

namespace filesystemstep {

namespace {

// Linux's type for an SMB share (CIFS). Windows counts a remote drive as
// this row: whatever file system its server names, the disk behind it may
// be FAT.
constexpr unsigned long kCifsType = 0xff534d42UL;

// A linuxType of 0 or an empty windowsName means the row has no match on that system. A step of 0
// means finer than one millisecond. Look-ups take the first row that fits; FAT and FAT32 share a
// Linux type, and also a step.
constexpr std::array kRows{
    Row{"FAT", 0x4d44UL, "FAT", 2000},
    Row{"FAT32", 0x4d44UL, "FAT32", 2000},
    Row{"exFAT", 0x2011bab0UL, "exFAT", 10},
    Row{"FUSE", 0x65735546UL, "", 2000},
    Row{"CIFS", kCifsType, "", 2000},
    Row{"SMB2", 0xfe534d42UL, "", 2000},
    Row{"SMB", 0x517bUL, "", 2000},
    Row{"NFS", 0x6969UL, "", 2000},
    Row{"NTFS", 0x5346544eUL, "NTFS", 0},
    Row{"ReFS", 0UL, "ReFS", 0},
    Row{"ext4", 0xef53UL, "", 0},
    Row{"btrfs", 0x9123683eUL, "", 0},
    Row{"XFS", 0x58465342UL, "", 0},
    Row{"tmpfs", 0x01021994UL, "", 0},
    Row{"overlayfs", 0x794c7630UL, "", 0},
};

} // namespace

std::span<const Row> rows()
{
    // The array has static storage, so the span stays valid for the whole run.
    return kRows;
}

qint64 stepOfLinuxType(unsigned long type)
{
    for (const Row& row : kRows) {
        // Without the test for 0, a type of 0 would match the ReFS row and give 0 instead of
        // kUnknownStepMs.
        if (row.linuxType != 0 && row.linuxType == type)
            return row.stepMs;
    }
    return kUnknownStepMs;
}

qint64 stepOfWindowsName(const QString& name, bool remote)
{
    // Decided before the name is looked at: a remote drive that reports "NTFS" gets 2000 from the
    // CIFS row, not 0.
    if (remote)
        return stepOfLinuxType(kCifsType);
    for (const Row& row : kRows) {
        if (*row.windowsName &&
            name.compare(QLatin1String(row.windowsName), Qt::CaseInsensitive) == 0)
            return row.stepMs;
    }
    return kUnknownStepMs;
}

#ifdef Q_OS_WIN

qint64 stepOfFileSystem(const QString& folder)
{
    const std::wstring path = QDir::toNativeSeparators(folder).toStdWString();
    wchar_t volume[MAX_PATH + 1] = {};
    wchar_t system[MAX_PATH + 1] = {};
    // The first call finds the root of the volume holding the folder, which the second needs, so
    // their order matters.
    if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH) ||
        !GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, nullptr, system, MAX_PATH))
        return kUnknownStepMs;
    return stepOfWindowsName(QString::fromWCharArray(system),
                             GetDriveTypeW(volume) == DRIVE_REMOTE);
}

#else

qint64 stepOfFileSystem(const QString& folder)
{
    struct statfs info {};
    // Fails for a folder that does not exist, which then gets the coarse step.
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return kUnknownStepMs;
    return stepOfLinuxType(static_cast<unsigned long>(info.f_type));
}

#endif

} // namespace filesystemstep
