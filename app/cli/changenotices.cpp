// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "changenotices.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <QStorageInfo>
#include <windows.h>
#else
#include <QFile>
#include <sys/vfs.h>
#endif

#ifdef Q_OS_WIN

bool changeNoticesArrive(const QString& folder)
{
    // Shares are remote drives, whether mapped to a letter or reached by
    // their \\server\share name.
    const QString root = QDir::toNativeSeparators(QStorageInfo(folder).rootPath());
    if (root.startsWith(QStringLiteral("\\\\")))
        return false;
    return GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16())) != DRIVE_REMOTE;
}

#else

namespace {

// The statfs types of network and FUSE file systems (linux/magic.h and the
// file systems' own sources).
constexpr unsigned long kNoNoticeTypes[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE
    0x01021997, // 9P (v9fs)
    0x73757245, // CODA
    0x5346414F, // AFS
    0x00C36400, // CEPH
};

} // namespace

bool changeNoticesArrive(const QString& folder)
{
    struct statfs info = {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return true;
    for (const unsigned long type : kNoNoticeTypes) {
        if (static_cast<unsigned long>(info.f_type) == type)
            return false;
    }
    return true;
}

#endif
