// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "setaside.h"

#include "core/apperror.h"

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

#ifdef Q_OS_WIN

bool hardLink(const QString& existing, const QString& link)
{
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(link).utf16()),
                           reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(existing).utf16()),
                           nullptr) != 0;
}

std::optional<SetAside> toTrash(const QString& path, const QString& backup)
{
    // The shell deletes for good what cannot go to the Recycle Bin (a file
    // on a network share or a removable drive, a bin switched off or too
    // small for it) and still reports success. A second name keeps the
    // file until it is seen in the bin; where none can be made, the shell
    // is not trusted with the file at all.
    if (!hardLink(path, backup))
        return std::nullopt;
    QString inTrash;
    if (QFile::moveToTrash(path, &inTrash) && !inTrash.isEmpty() && QFileInfo::exists(inTrash)) {
        QFile::remove(backup);
        return SetAside{Place::Trash, QDir::toNativeSeparators(inTrash)};
    }
    // Not in the bin: the second name is the one it keeps.
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return SetAside{Place::Beside, backup};
    QFile::remove(backup);
    return std::nullopt;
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

std::optional<SetAside> toTrash(const QString& path, const QString&)
{
    QString inTrash;
    if (!homeTrashReady() || !QFile::moveToTrash(path, &inTrash))
        return std::nullopt;
    return SetAside{Place::Trash, QFileInfo(inTrash).absoluteFilePath()};
}

#endif

} // namespace

bool writtenAfter(const QString& path, const QString& chosen)
{
    const QDateTime written = QFileInfo(path).lastModified();
    const QDateTime chosenWritten = QFileInfo(chosen).lastModified();
    return !written.isValid() || !chosenWritten.isValid() || written > chosenWritten;
}

QString backupName(const QString& path, const QDateTime& when)
{
    const QString stem = path + u'.' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymbolicLink(); ++n)
        name = stem + u'-' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

SetAside setAside(const QString& path, const QDateTime& now)
{
    const QString backup = backupName(path, now);
    if (const std::optional<SetAside> trashed = toTrash(path, backup))
        return *trashed;
    // QFile::rename never replaces a file of the new name.
    if (QFile::rename(path, backup))
        return {Place::Beside, backup};
    throw AppError(errors::unableToCreateFile(backup));
}

} // namespace setaside
