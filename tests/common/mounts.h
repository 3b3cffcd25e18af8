// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The folders on real FAT and exFAT file systems that the test fixture
// fusemounts gives (tests/fs/mounts.sh): those that are there, by name.
struct MountFolder {
    const char* name;
    QString path;
};

inline const char* const kNoMountsReason =
    "no FAT or exFAT mount (INTERIORTEST_TEST_FAT, INTERIORTEST_TEST_EXFAT)";

inline QString mountFolder(const char* name)
{
    const QString which = QString::fromLatin1(name);
    if (which == QLatin1String("fat"))
        return qEnvironmentVariable("INTERIORTEST_TEST_FAT");
    if (which == QLatin1String("exfat"))
        return qEnvironmentVariable("INTERIORTEST_TEST_EXFAT");
    return {};
}

inline std::vector<MountFolder> mountFolders()
{
    std::vector<MountFolder> found;
    for (const char* name : {"fat", "exfat"}) {
        if (const QString path = mountFolder(name); !path.isEmpty())
            found.push_back({name, path});
    }
    return found;
}
