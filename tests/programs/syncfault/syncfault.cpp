// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into a test program (LD_PRELOAD), makes every flush of a
// regular file's data to the disk fail with EIO, as a failing disk or a
// lost network share does. Folders still sync.
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using SyncFunction = int (*)(int);

bool isRegularFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

int failOrPass(int fd, const char* name)
{
    if (isRegularFile(fd)) {
        errno = EIO;
        return -1;
    }
    const auto real = reinterpret_cast<SyncFunction>(::dlsym(RTLD_NEXT, name));
    return real ? real(fd) : 0;
}

} // namespace

extern "C" {

// Tells a test that it runs with this library loaded.
__attribute__((visibility("default"))) int interiortest_sync_fault = 1;

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    return failOrPass(fd, "fdatasync");
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    return failOrPass(fd, "fsync");
}
}
