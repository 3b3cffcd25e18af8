// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workingfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace workingfolder {

bool canWrite(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".interiortest-probe-XXXXXX")));
    return probe.open(); // removed again when it goes out of scope
}

QString choose(const QString& programFolder, const QString& perUserFolder)
{
    if (perUserFolder.isEmpty() || canWrite(programFolder))
        return programFolder;
    if (!QDir().mkpath(perUserFolder))
        return programFolder;
    return perUserFolder;
}

#ifdef Q_OS_WIN

QString perUserFolder()
{
    // Qt's configuration folder on Windows is the local one; settings
    // belong in the roaming one, which follows the user to other machines.
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

#else

QString perUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

#endif

} // namespace workingfolder
