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

// Another program holding the file open without letting it be deleted
// stops every move of it, and the removal of any second name made for it:
// that is found out before anything is made.
bool movable(const QString& path)
{
    const HANDLE file =
        CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), DELETE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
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

// A move is refused by the folder, not the file, and shows when tried.
bool movable(const QString&)
{
    return true;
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

bool writtenAfter(const QString& path, const QDateTime& chosenWritten)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QDateTime written = info.lastModified();
    return !written.isValid() || written > chosenWritten;
}

QString backupName(const QString& path, const QDateTime& when)
{
    const QString stem = path + u'.' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymbolicLink(); ++n)
        name = stem + u'-' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

SetAside setAside(const QString& path, const QString& displayPath, const QDateTime& now)
{
    if (!movable(path))
        throw AppError(errors::unableToCreateFile(displayPath));
    const QString backup = backupName(path, now);
    if (const std::optional<SetAside> trashed = toTrash(path, backup))
        return *trashed;
    // QFile::rename never replaces a file of the new name.
    if (QFile::rename(path, backup))
        return {Place::Beside, backup};
    throw AppError(errors::unableToCreateFile(displayPath));
}

} // namespace setaside
