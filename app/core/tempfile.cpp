// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tempfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tempfile {

namespace {

constexpr int kAttempts = 16;

QString prefixOf(const QString& name)
{
    return u'.' + name + u'.';
}

// Whether entry is a name randomName() gives for the target name.
bool isTemporaryOf(const QString& entry, const QString& name)
{
    const QString prefix = prefixOf(name);
    const QString suffix = QStringLiteral(".tmp");
    if (!entry.startsWith(prefix) || !entry.endsWith(suffix) ||
        entry.size() <= prefix.size() + suffix.size())
        return false;
    for (const QChar c :
         QStringView(entry).mid(prefix.size(), entry.size() - prefix.size() - suffix.size())) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

#ifdef Q_OS_WIN

std::wstring nativeOf(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// A file marked so is deleted by the system when its last handle closes,
// whatever ends the program.
bool markForDeletion(HANDLE file, bool mark)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = mark ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

bool renameByHandle(HANDLE file, const QString& target)
{
    const std::wstring name = nativeOf(target);
    const DWORD bytes = DWORD(name.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = bytes;
    std::copy(name.begin(), name.end(), info->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(buffer.size())) != 0;
}

#else

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

void syncFolder(const QString& folder)
{
    // Some file systems refuse to sync a folder; the rename is then as
    // durable as they make it.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

#ifdef Q_OS_LINUX
// Where an unnamed file's descriptor can be given a name by anyone, root or
// not.
bool procFdAvailable()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}
#endif

// A named file for the writer, locked so that no other writer's clean-up
// takes it as stale.
Opened createNamed(const QString& folder, const QString& name)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = randomName(folder, name);
        const int fd =
            ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        ::flock(fd, LOCK_EX);
        // Between the create and the lock, another writer's clean-up may
        // have taken the file for a stale one and removed it.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return {fd, path};
        ::close(fd);
    }
    return {};
}

#endif

} // namespace

QString randomName(const QString& folder, const QString& name)
{
    return folder + u'/' + prefixOf(name) +
           QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
}

void removeStale(const QString& folder, const QString& name)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        if (!isTemporaryOf(entry, name))
            continue;
        const QString path = folder + u'/' + entry;
#ifdef Q_OS_WIN
        // Refused while a writer has it open.
        QFile::remove(path);
#else
        const int fd =
            ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(encoded(path).constData());
        ::close(fd);
#endif
    }
}

Opened create(const QString& folder, const QString& name)
{
#ifdef Q_OS_WIN
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = randomName(folder, name);
        // No delete sharing: while it is open, no clean-up can remove it.
        const HANDLE file =
            CreateFileW(nativeOf(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            return {};
        }
        // Where the mark cannot be set, the next write's clean-up removes
        // what a kill leaves.
        markForDeletion(file, true);
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            CloseHandle(file);
            return {};
        }
        return {fd, path};
    }
    return {};
#else
#ifdef Q_OS_LINUX
    if (procFdAvailable()) {
        const int fd = ::open(encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the file is closed, through the moment it has a name.
            ::flock(fd, LOCK_EX);
            return {fd, QString()};
        }
        // A file system without unnamed files, or a folder that takes no
        // file at all: the named file tells which.
    }
#endif
    return createNamed(folder, name);
#endif
}

void closeDescriptor(int fd)
{
#ifdef Q_OS_WIN
    _close(fd);
#else
    ::close(fd);
#endif
}

bool syncData(int fd)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(handleOf(fd)) != 0;
#elif defined(Q_OS_LINUX)
    return ::fdatasync(fd) == 0;
#else
    return ::fsync(fd) == 0;
#endif
}

bool publish(Opened& temp, const QString& folder, const QString& name, const QString& target)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(name);
    const HANDLE file = handleOf(temp.fd);
    markForDeletion(file, false);
    if (!renameByHandle(file, target)) {
        markForDeletion(file, true);
        return false;
    }
    temp.path.clear();
    // The new name, as the data before it.
    FlushFileBuffers(file);
    return true;
#else
#ifdef Q_OS_LINUX
    if (temp.path.isEmpty()) {
        // A name first, as a link cannot replace a file; then the rename,
        // which can.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(temp.fd);
        for (int attempt = 0; attempt < kAttempts && temp.path.isEmpty(); ++attempt) {
            const QString path = randomName(folder, name);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded(path).constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                temp.path = path;
            else if (errno != EEXIST)
                return false;
        }
        if (temp.path.isEmpty())
            return false;
    }
#else
    Q_UNUSED(name);
#endif
    if (std::rename(encoded(temp.path).constData(), encoded(target).constData()) != 0)
        return false;
    temp.path.clear();
    syncFolder(folder);
    return true;
#endif
}

} // namespace tempfile
