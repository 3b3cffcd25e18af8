// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStandardPaths>
#endif

namespace setaside {

namespace {

// The longest file name that every file system the tool meets takes (bytes
// on Linux's, UTF-16 units on Windows's, never more than the bytes).
constexpr qsizetype kLongestName = 255;

#ifdef Q_OS_WIN

bool hardLink(const QString& existing, const QString& link)
{
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(link).utf16()),
                           reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(existing).utf16()),
                           nullptr) != 0;
}

std::optional<SetAside> moveToTrash(const QString& kept)
{
    // The shell deletes for good what cannot go to the Recycle Bin (a file
    // on a network share or a removable drive, a bin switched off or too
    // small for it) and still reports success. A second name keeps the
    // file until it is seen in the bin; where none can be made, the shell
    // is not trusted with the file at all. The second name is only ever
    // made for a file that has a name of its own to stay under.
    const QString guard = backupName(kept, QDateTime::currentDateTime());
    if (!hardLink(kept, guard))
        return std::nullopt;
    QString inTrash;
    const bool trashed =
        QFile::moveToTrash(kept, &inTrash) && !inTrash.isEmpty() && QFileInfo::exists(inTrash);
    if (!trashed && !QFileInfo::exists(kept)) {
        // Gone, but not to the bin: the second name keeps it.
        QFile::rename(guard, kept);
        return std::nullopt;
    }
    QFile::remove(guard);
    if (!trashed)
        return std::nullopt;
    return SetAside{Place::Trash, QDir::toNativeSeparators(inTrash)};
}

#else

// Qt looks for the home trash in the user's data folder without making that
// folder, and where it finds none it takes "files" under the working folder
// for the trash and reports success. So the home trash is made, or found,
// here first, as the freedesktop trash would have it (owner only).
bool homeTrashReady()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;
    const QString trash = data + QStringLiteral("/Trash");
    return QDir().mkdir(trash,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(trash).isDir();
}

std::optional<SetAside> moveToTrash(const QString& kept)
{
    QString inTrash;
    if (!homeTrashReady() || !QFile::moveToTrash(kept, &inTrash))
        return std::nullopt;
    return SetAside{Place::Trash, QFileInfo(inTrash).absoluteFilePath()};
}

#endif

} // namespace

QString backupName(const QString& path, const QDateTime& when)
{
    // The longest ending added below: ".<date-time>-<n>.bak".
    const QString ending = u'.' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString own = QFileInfo(path).fileName();
    const QString folder = path.left(path.size() - own.size());
    // A file system takes names of up to 255 bytes; a name that would pass
    // that is cut, by whole characters, to leave room for the ending and a
    // number.
    while (!own.isEmpty() &&
           QFile::encodeName(own + ending + QStringLiteral("-9999.bak")).size() > kLongestName)
        own.chop(own.size() >= 2 && own.at(own.size() - 1).isLowSurrogate() ? 2 : 1);
    const QString stem = folder + own + ending;
    QString name = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymbolicLink(); ++n)
        name = stem + u'-' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

SetAside toTrash(const QString& kept)
{
    if (const std::optional<SetAside> trashed = moveToTrash(kept))
        return *trashed;
    return {Place::Beside, QDir::toNativeSeparators(kept)};
}

} // namespace setaside
