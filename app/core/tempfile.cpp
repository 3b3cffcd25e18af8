// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tempfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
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
// The longest random part randomName() gives: a 32-bit number in base 36.
constexpr qsizetype kLongestRandom = 7;

bool g_namedOnly = false;
bool g_noExchange = false;
void (*g_stepHook)(const char*) = nullptr;

QString prefixOf(const QString& name)
{
    return u'.' + name + u'.';
}

// The extension of a file name, with its dot; empty when it has none.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot);
}

// Whether entry is a name randomName() gives for a target of the kind of
// name: ".<target>.<random>.tmp", the target having name's extension.
bool isTemporaryOfKind(const QString& entry, const QString& name)
{
    const QString suffix = QStringLiteral(".tmp");
    if (!entry.startsWith(u'.') || !entry.endsWith(suffix))
        return false;
    const QStringView inner = QStringView(entry).mid(1, entry.size() - 1 - suffix.size());
    const qsizetype dot = inner.lastIndexOf(u'.');
    if (dot <= 0)
        return false;
    const QStringView random = inner.mid(dot + 1);
    if (random.isEmpty() || random.size() > kLongestRandom)
        return false;
    for (const QChar c : random) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    const QStringView target = inner.left(dot);
    const QString extension = extensionOf(name);
    return extension.isEmpty() || (target.endsWith(extension) && target.size() > extension.size());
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

// Gives the open file the target's name in one step, over a file there.
// Windows 10 from 1709 on also replaces a file that another program holds
// open with delete sharing (POSIX semantics); where the system or the file
// system lacks that, the plain rename, which such a holder refuses.
bool renameByHandle(HANDLE file, const QString& target)
{
    constexpr auto fileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
    constexpr DWORD replaceIfExists = 0x1; // FILE_RENAME_FLAG_REPLACE_IF_EXISTS
    constexpr DWORD posixSemantics = 0x2;  // FILE_RENAME_FLAG_POSIX_SEMANTICS
    const std::wstring name = nativeOf(target);
    const DWORD bytes = DWORD(name.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->RootDirectory = nullptr;
    info->FileNameLength = bytes;
    std::copy(name.begin(), name.end(), info->FileName);
    // The flags share their place with ReplaceIfExists, at the start.
    const DWORD flags = replaceIfExists | posixSemantics;
    std::memcpy(buffer.data(), &flags, sizeof flags);
    if (SetFileInformationByHandle(file, fileRenameInfoEx, info, DWORD(buffer.size())))
        return true;
    const DWORD plain = replaceIfExists;
    std::memcpy(buffer.data(), &plain, sizeof plain);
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

bool exchangeUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Two names change places in one step.
bool exchange(const QString& a, const QString& b)
{
#ifdef Q_OS_LINUX
    return ::renameat2(AT_FDCWD, encoded(a).constData(), AT_FDCWD, encoded(b).constData(),
                       RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    errno = ENOSYS;
    return false;
#endif
}

// A rename that never replaces a file at the new name.
bool renameNoReplace(const QString& from, const QString& to)
{
#ifdef Q_OS_LINUX
    if (!g_noExchange) {
        if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        if (!exchangeUnsupported(errno))
            return false;
    }
#endif
    // Checked, then renamed: what appears in between is replaced.
    struct stat st {};
    if (::lstat(encoded(to).constData(), &st) == 0 || errno != ENOENT)
        return false;
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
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
        if (!isTemporaryOfKind(entry, name))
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
    if (!g_namedOnly && procFdAvailable()) {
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

Published publish(Opened& temp, const QString& folder, const QString& name, const QString& target,
                  const QString& keepAs)
{
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    const HANDLE file = handleOf(temp.fd);
    const DWORD attributes = GetFileAttributesW(nativeOf(target).c_str());
    const bool oldThere = attributes != INVALID_FILE_ATTRIBUTES;
    if (oldThere && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Published::Failed;
    if (!oldThere || keepAs.isEmpty()) {
        // The file takes the name through its own handle, in one step over
        // an old file that goes: the name never goes empty.
        markForDeletion(file, false);
        if (renameByHandle(file, target)) {
            temp.path.clear();
            // The new name, as the data before it.
            FlushFileBuffers(file);
            hooks::reached("renamed");
            return oldThere ? Published::OldRemoved : Published::NoOldFile;
        }
        if (!oldThere) {
            markForDeletion(file, true);
            return Published::Failed;
        }
        // Refused: another program holds the old file open where the
        // system cannot replace it so, or it is read-only. ReplaceFileW
        // below moves it aside first.
    }
    // ReplaceFileW opens the new file itself, which its handle here (no
    // delete sharing) would refuse: it is closed, keeping its name, and from
    // here a kill leaves it for the next write's clean-up.
    markForDeletion(file, false);
    closeDescriptor(temp.fd);
    temp.fd = -1;
    hooks::reached("closed");
    // The old file leaves the target's name by a rename, which another
    // program holding it open with delete sharing does not stop (a delete
    // would only mark it, and the name would stay taken). Not kept, it goes
    // under a temporary name that the next clean-up would also take.
    const QString backup = keepAs.isEmpty() ? randomName(folder, name) : keepAs;
    if (!ReplaceFileW(nativeOf(target).c_str(), nativeOf(temp.path).c_str(),
                      nativeOf(backup).c_str(),
                      REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                      nullptr)) {
        // The old file is under the backup name and the new one could not
        // take its place: the old one goes back.
        if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            MoveFileExW(nativeOf(backup).c_str(), nativeOf(target).c_str(), MOVEFILE_WRITE_THROUGH);
        return Published::Failed;
    }
    temp.path.clear();
    hooks::reached("replaced");
    if (!keepAs.isEmpty())
        return Published::OldKept;
    // Held open with delete sharing, it goes once the holder lets go.
    DeleteFileW(nativeOf(backup).c_str());
    hooks::reached("old-removed");
    return Published::OldRemoved;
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
                return Published::Failed;
        }
        if (temp.path.isEmpty())
            return Published::Failed;
    }
#else
    Q_UNUSED(name);
#endif
    hooks::reached("named");
    struct stat there {};
    bool oldThere = true;
    if (::lstat(encoded(target).constData(), &there) != 0) {
        if (errno != ENOENT)
            return Published::Failed;
        oldThere = false;
    }
    if (!oldThere || keepAs.isEmpty()) {
        // A rename over a file is one step: the name never goes empty. (A
        // folder there refuses it.)
        if (std::rename(encoded(temp.path).constData(), encoded(target).constData()) != 0)
            return Published::Failed;
        temp.path.clear();
        hooks::reached("renamed");
        syncFolder(folder);
        return oldThere ? Published::OldRemoved : Published::NoOldFile;
    }

    // The old file is kept: the new one takes the name it is to be kept
    // under, then the two change places (which a folder would too).
    if (S_ISDIR(there.st_mode))
        return Published::Failed;
    if (!renameNoReplace(temp.path, keepAs))
        return Published::Failed;
    temp.path = keepAs;
    hooks::reached("backup-named");
    if (!g_noExchange && exchange(keepAs, target)) {
        temp.path.clear();
        hooks::reached("exchanged");
        syncFolder(folder);
        return Published::OldKept;
    }
    if (!g_noExchange && !exchangeUnsupported(errno))
        return Published::Failed;
    // Three renames where the file system cannot exchange two names.
    const QString aside = randomName(folder, name);
    if (!renameNoReplace(keepAs, aside))
        return Published::Failed;
    temp.path = aside;
    hooks::reached("new-moved-off");
    if (!renameNoReplace(target, keepAs))
        return Published::Failed;
    hooks::reached("old-set-aside");
    if (std::rename(encoded(aside).constData(), encoded(target).constData()) != 0) {
        // The old file goes back to its name.
        std::rename(encoded(keepAs).constData(), encoded(target).constData());
        return Published::Failed;
    }
    temp.path.clear();
    hooks::reached("renamed");
    syncFolder(folder);
    return Published::OldKept;
#endif
}

namespace hooks {

void setNamedOnly(bool namedOnly)
{
    g_namedOnly = namedOnly;
}

void setNoExchange(bool noExchange)
{
    g_noExchange = noExchange;
}

void setStepHook(void (*hook)(const char* step))
{
    g_stepHook = hook;
}

void reached(const char* step)
{
    if (g_stepHook)
        g_stepHook(step);
}

} // namespace hooks

} // namespace tempfile
