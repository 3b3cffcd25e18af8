// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Temporary files on Linux: unnamed (O_TMPFILE) where the file system has
// them, else named and locked; published by a rename over the target, with
// a kept file given its second name first.
#include "tempfile.h"
#include "tempfile_parts.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tempfile {

namespace {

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

bool callUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Errors by which a file system says it has no hard links (vfat answers
// EPERM, FUSE drivers without them ENOSYS).
bool linksUnsupported(int error)
{
    return callUnsupported(error) || error == EPERM || error == EMLINK;
}

// A rename that never replaces a file at the new name.
bool renameNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (!callUnsupported(errno))
        return false;
    // Checked, then renamed, on a file system without that rename (FAT
    // and exFAT through FUSE): what appears in between is replaced.
    struct stat st {};
    if (::lstat(encoded(to).constData(), &st) == 0 || errno != ENOENT)
        return false;
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// Where an unnamed file's descriptor can be given a name by anyone, root or
// not.
bool procFdAvailable()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

timespec timespecOf(const QDateTime& time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return {time_t(seconds), long((ms - seconds * 1000) * 1000000)};
}

QDateTime writeTimeOf(const struct stat& st)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

// Both times: the FUSE drivers for FAT and exFAT take a change of the
// write time alone (the access time left out) and drop it.
bool setTimes(int fd, const timespec& accessed, const timespec& written)
{
    const timespec times[2] = {accessed, written};
    return ::futimens(fd, times) == 0;
}

// Renames the open file at from to to, and gives it back the times it had:
// the FUSE FAT driver stamps a renamed file with the moment of the rename.
bool renameKeepingTimes(int fd, const QString& from, const QString& to,
                        bool (*rename)(const QString&, const QString&))
{
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !rename(from, to))
        return false;
    struct stat after {};
    if (::lstat(encoded(to).constData(), &after) == 0 &&
        (after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
         after.st_mtim.tv_nsec != before.st_mtim.tv_nsec))
        setTimes(fd, before.st_atim, before.st_mtim);
    return true;
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// A named file for the writer, locked so that no other writer's clean-up
// takes it as stale.
Opened createNamed(const QString& folder, const QString& name)
{
    for (int attempt = 0; attempt < parts::kAttempts; ++attempt) {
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

// Step "named": an unnamed file gets a temporary name, as a link cannot
// replace a file and the rename that can needs a name.
bool nameTheTemporary(Opened& temp, const QString& folder, const QString& name)
{
    if (!temp.path.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(temp.fd);
    for (int attempt = 0; attempt < parts::kAttempts; ++attempt) {
        const QString path = randomName(folder, name);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded(path).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            temp.path = path;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool copyBytes(int from, int to)
{
    const auto buffer = std::make_unique<char[]>(1 << 20);
    for (;;) {
        const ssize_t n = ::read(from, buffer.get(), 1 << 20);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer.get() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

// The second name as a copy, for a file system without hard links: the
// complete copy, with the old file's mode and times and on the disk, takes
// the name in one rename. A kill before that leaves a locked temporary that
// the next write's clean-up removes.
bool copyAsSecondName(const QString& target, const QString& keepAs, const QString& folder,
                      const QString& name)
{
    const int in = ::open(encoded(target).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    Opened copy;
    if (::fstat(in, &st) == 0)
        copy = createNamed(folder, name);
    bool done = copy.fd >= 0 && copyBytes(in, copy.fd);
    ::close(in);
    if (done) {
        ::fchmod(copy.fd, st.st_mode & 07777);
        setTimes(copy.fd, st.st_atim, st.st_mtim);
        done = ::fsync(copy.fd) == 0 &&
               renameKeepingTimes(copy.fd, copy.path, keepAs, renameNoReplace);
    }
    if (copy.fd >= 0)
        ::close(copy.fd);
    if (!done && !copy.path.isEmpty())
        ::unlink(encoded(copy.path).constData());
    return done;
}

// A hard link, refused as vfat refuses it (EPERM) under the test switch
// for file systems without links, so that what follows the refusal runs.
bool linkFile(const QString& existing, const QString& link)
{
    if (parts::noHardLinks()) {
        errno = EPERM;
        return false;
    }
    return ::link(encoded(existing).constData(), encoded(link).constData()) == 0;
}

// Step "kept-named": the old file at target is also under keepAs, on the
// disk, before anything else changes.
bool giveSecondName(const QString& target, const QString& keepAs, const QString& folder,
                    const QString& name)
{
    if (linkFile(target, keepAs)) {
        syncFolder(folder);
        return true;
    }
    if (!linksUnsupported(errno))
        return false;
    if (!copyAsSecondName(target, keepAs, folder, name))
        return false;
    syncFolder(folder);
    return true;
}

// Step "kept-unnamed": after a failure, the second name this write made
// goes again; the old file is still under the target's name.
void removeSecondName(const QString& keepAs, const QString& folder)
{
    ::unlink(encoded(keepAs).constData());
    syncFolder(folder);
}

} // namespace

namespace parts {

void removeIfUnheld(const QString& path)
{
    const int fd =
        ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(encoded(path).constData());
    ::close(fd);
}

} // namespace parts

Opened create(const QString& folder, const QString& name)
{
    if (!parts::namedOnly() && procFdAvailable()) {
        const int fd = ::open(encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the file is closed, through the moment it has a name.
            ::flock(fd, LOCK_EX);
            return {fd, QString()};
        }
        // A file system without unnamed files, or a folder that takes no
        // file at all: the named file tells which.
    }
    return createNamed(folder, name);
}

void closeDescriptor(int fd)
{
    ::close(fd);
}

bool syncData(int fd)
{
    return ::fdatasync(fd) == 0;
}

bool setWriteTime(int fd, const QDateTime& written)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st {};
    return setTimes(fd, now, timespecOf(written)) && ::fstat(fd, &st) == 0 &&
           writeTimeOf(st) == written;
}

bool removeIfOtherNameOf(const QString& path, const QString& target)
{
    struct stat name {};
    struct stat file {};
    if (::lstat(encoded(path).constData(), &name) != 0 || !S_ISREG(name.st_mode) ||
        ::stat(encoded(target).constData(), &file) != 0 || name.st_dev != file.st_dev ||
        name.st_ino != file.st_ino)
        return false;
    if (::unlink(encoded(path).constData()) != 0)
        return false;
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

Published publish(Opened& temp, const QString& folder, const QString& name, const QString& target,
                  const QString& keepAs)
{
    if (!nameTheTemporary(temp, folder, name))
        return Published::Failed;
    hooks::reached("named");
    struct stat there {};
    bool oldThere = true;
    if (::lstat(encoded(target).constData(), &there) != 0) {
        if (errno != ENOENT)
            return Published::Failed;
        oldThere = false;
    }
    // A folder at the target refuses the rename below; one that is to be
    // kept must not get a second name first.
    if (oldThere && S_ISDIR(there.st_mode))
        return Published::Failed;
    const bool keep = oldThere && !keepAs.isEmpty();
    if (keep) {
        if (!giveSecondName(target, keepAs, folder, name))
            return Published::Failed;
        hooks::reached("kept-named");
    }
    // A rename over a file is one step: the name never goes empty.
    if (!renameKeepingTimes(temp.fd, temp.path, target, renameOver)) {
        if (keep) {
            removeSecondName(keepAs, folder);
            hooks::reached("kept-unnamed");
        }
        return Published::Failed;
    }
    temp.path.clear();
    hooks::reached("renamed");
    syncFolder(folder);
    if (!oldThere)
        return Published::NoOldFile;
    return keep ? Published::OldKept : Published::OldRemoved;
}

} // namespace tempfile
