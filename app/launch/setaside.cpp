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
#include "core/tempfile.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace setaside {

namespace {

// The longest file name that every file system the tool meets takes,
// counted in UTF-8 bytes on both systems (tempfile.cpp says why).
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

// The Recycle Bin is written by the shell in one call; a move cut there is
// the shell's own to finish.
void finishMovesIn(const QString&) {}

#else

// The user's home trash, made owner-only where it is missing.
QString homeTrash(bool make)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || (make && !QDir().mkpath(data)))
        return {};
    const QString trash = data + QStringLiteral("/Trash");
    if (make)
        ::mkdir(QFile::encodeName(trash).constData(), 0700);
    return QFileInfo(trash).isDir() ? trash : QString();
}

// The status of path itself, or of what it leads to where follow says so.
std::optional<struct stat> statOf(const QString& path, bool follow = false)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return std::nullopt;
    return st;
}

// The trash of the file system that holds folder: the home trash where the
// user's data folder is on it, else "$top/.Trash-$uid" at the top of that
// file system, owned by the user and no link. Made where make says so.
QString trashFor(const QString& folder, bool make)
{
    const std::optional<struct stat> here = statOf(folder, true);
    if (!here)
        return {};
    // Without a home trash there is no trash at all: the trash at the top
    // of a file system is only for files that the home trash cannot take in
    // one rename.
    const QString home = homeTrash(make);
    const std::optional<struct stat> homeStat = home.isEmpty() ? std::nullopt : statOf(home, true);
    if (!homeStat)
        return {};
    if (homeStat->st_dev == here->st_dev)
        return home;
    QString top = QFileInfo(folder).absoluteFilePath();
    for (QString up = QFileInfo(top).path(); up != top; up = QFileInfo(top).path()) {
        const std::optional<struct stat> above = statOf(up, true);
        if (!above || above->st_dev != here->st_dev)
            break;
        top = up;
    }
    const QString trash = (top.endsWith(u'/') ? top : top + u'/') + QStringLiteral(".Trash-") +
                          QString::number(::getuid());
    if (make)
        ::mkdir(QFile::encodeName(trash).constData(), 0700);
    const std::optional<struct stat> st = statOf(trash);
    if (!st || !S_ISDIR(st->st_mode) || st->st_uid != ::getuid())
        return {};
    return trash;
}

bool syncedWrite(int fd, const QByteArray& bytes)
{
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
}

// The freedesktop trash move, in steps that leave no half-done state the
// next press cannot finish (finishTrashMoves()): the ".trashinfo" is made
// new (O_EXCL, "trash-info-made"), written and synced in "info/"
// ("trash-info-written"), then the file is renamed into "files/"
// ("trash-moved"). Where the rename fails, the ".trashinfo" is removed
// again.
std::optional<SetAside> moveToTrash(const QString& kept)
{
    const QFileInfo file(kept);
    const QString trash = trashFor(file.absolutePath(), true);
    if (trash.isEmpty())
        return std::nullopt;
    const QString info = trash + QStringLiteral("/info/");
    const QString files = trash + QStringLiteral("/files/");
    ::mkdir(QFile::encodeName(info).constData(), 0700);
    ::mkdir(QFile::encodeName(files).constData(), 0700);
    const QByteArray entry =
        "[Trash Info]\nPath=" +
        QUrl::toPercentEncoding(QFile::encodeName(file.absoluteFilePath()), "/") +
        "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n';
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? file.fileName() : file.fileName() + u'.' + QString::number(n);
        const QByteArray infoPath = QFile::encodeName(info + name + QStringLiteral(".trashinfo"));
        if (statOf(files + name))
            continue;
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        tempfile::hooks::reached("trash-info-made");
        const bool written = syncedWrite(fd, entry);
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.constData());
            return std::nullopt;
        }
        tempfile::hooks::reached("trash-info-written");
        if (::rename(QFile::encodeName(kept).constData(),
                     QFile::encodeName(files + name).constData()) != 0) {
            ::unlink(infoPath.constData());
            return std::nullopt;
        }
        tempfile::hooks::reached("trash-moved");
        return SetAside{Place::Trash, files + name};
    }
    return std::nullopt;
}

// The path a ".trashinfo" names, or nothing where it names none.
QString trashedFrom(const QString& infoPath)
{
    QFile info(infoPath);
    if (!info.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("Path="))
            return QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(5)));
    return {};
}

// A ".trashinfo" that a kill left empty, between its making and its
// write: it names no file, and nothing is in the trash under its name. Its
// name is that of the kept copy it was made for (the trash's own number
// after it where that name was taken there). It is removed, and a kept copy
// of that name beside in this press's folder goes on to the trash, as it
// was to. True when the entry was such an info.
bool finishedEmptyInfo(const QString& infoPath, const QString& inTrash, const QString& besideName)
{
    const std::optional<struct stat> infoStat = statOf(infoPath);
    if (!infoStat || infoStat->st_size != 0 || statOf(inTrash))
        return false;
    static const QRegularExpression numbered(QStringLiteral("\\.bak\\.\\d+$"));
    QString kept = besideName;
    if (numbered.match(kept).hasMatch())
        kept.truncate(kept.lastIndexOf(u'.'));
    // Only the tool's own kept copies.
    if (!kept.endsWith(QStringLiteral(".bak")))
        return false;
    QFile::remove(infoPath);
    const std::optional<struct stat> left = statOf(kept);
    if (left && S_ISREG(left->st_mode))
        moveToTrash(kept);
    return true;
}

// Trash moves of kept copies from folder that a kill cut: a ".trashinfo"
// whose file is not in "files/" while the kept copy it names is still
// there gets its move finished, and is removed where that copy is gone; a
// kept copy whose file is in the trash as a second name of the same file
// (a move made as link and unlink) loses that name. A file with bytes of
// its own is never removed: the same device and inode count only with two
// links reported, since a file system without links has no second name to
// remove and its inode numbers are made up.
void finishMovesIn(const QString& folder)
{
    const QString trash = trashFor(folder, false);
    if (trash.isEmpty())
        return;
    const QString here = QFileInfo(folder).absoluteFilePath();
    const QDir info(trash + QStringLiteral("/info"));
    for (const QString& entry :
         info.entryList({QStringLiteral("*.trashinfo")}, QDir::Files | QDir::Hidden)) {
        const QString infoPath = info.filePath(entry);
        const QString name = entry.chopped(int(qstrlen(".trashinfo")));
        const QString inTrash = trash + QStringLiteral("/files/") + name;
        if (finishedEmptyInfo(infoPath, inTrash, here + u'/' + name))
            continue;
        const QString from = trashedFrom(infoPath);
        // Only the tool's own kept copies, in the folder of this press.
        if (from.isEmpty() || QFileInfo(from).absolutePath() != here ||
            !from.endsWith(QStringLiteral(".bak")))
            continue;
        const std::optional<struct stat> left = statOf(from);
        const std::optional<struct stat> moved = statOf(inTrash);
        if (!moved) {
            if (!left)
                QFile::remove(infoPath);
            else if (S_ISREG(left->st_mode))
                ::rename(QFile::encodeName(from).constData(),
                         QFile::encodeName(inTrash).constData());
        } else if (left && S_ISREG(left->st_mode) && left->st_dev == moved->st_dev &&
                   left->st_ino == moved->st_ino && left->st_nlink >= 2 && moved->st_nlink >= 2) {
            ::unlink(QFile::encodeName(from).constData());
        }
    }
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
           (own + ending + QStringLiteral("-9999.bak")).toUtf8().size() > kLongestName)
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

void finishTrashMoves(const QString& folder)
{
    finishMovesIn(folder);
}

} // namespace setaside
