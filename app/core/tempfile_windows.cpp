// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Temporary files on Windows: named, marked for deletion while written, and
// published by a rename of their own handle over the target, with a kept
// file given its second name first.
#include "tempfile.h"
#include "tempfile_parts.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <vector>
#include <windows.h>

namespace tempfile {

namespace {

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

FILETIME fileTimeOf(const QDateTime& time)
{
    // 100 ns steps since 1601.
    const ULONGLONG ticks = ULONGLONG(time.toMSecsSinceEpoch() + 11644473600000LL) * 10000ULL;
    return {DWORD(ticks & 0xffffffffULL), DWORD(ticks >> 32)};
}

// Gives the open file the target's name in one step, over a file there.
// Windows 10 from 1709 on also replaces a file that another program holds
// open with delete sharing (POSIX semantics); where the system or the file
// system lacks that, the plain rename, which such a holder refuses.
bool renameByHandle(HANDLE file, const QString& target)
{
    // FileRenameInfoEx, the class that takes the flags below. The headers
    // name it only for a build that requires Windows 10 1709
    // (_WIN32_WINNT), which would refuse older systems this program runs
    // on; its number in the system's list is fixed.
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

// The second name as a copy, for a file system without hard links (FAT,
// exFAT): CopyFileW keeps the old file's times and attributes; the complete
// copy is flushed and then takes the name in one rename that replaces
// nothing. A kill before that leaves a temporary that the next write's
// clean-up removes.
bool copyAsSecondName(const QString& target, const QString& keepAs, const QString& folder,
                      const QString& name)
{
    for (int attempt = 0; attempt < parts::kAttempts; ++attempt) {
        const QString copy = randomName(folder, name);
        if (!CopyFileW(nativeOf(target).c_str(), nativeOf(copy).c_str(), TRUE)) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            DeleteFileW(nativeOf(copy).c_str());
            return false;
        }
        const HANDLE file = CreateFileW(nativeOf(copy).c_str(), GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool flushed = file != INVALID_HANDLE_VALUE && FlushFileBuffers(file);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        if (flushed &&
            MoveFileExW(nativeOf(copy).c_str(), nativeOf(keepAs).c_str(), MOVEFILE_WRITE_THROUGH))
            return true;
        DeleteFileW(nativeOf(copy).c_str());
        return false;
    }
    return false;
}

// Whether the file at path can lose a name now: no other program holds it
// open without delete sharing. Where one does, neither a rename over it nor
// ReplaceFileW can replace it, and a second name made for it could not be
// removed again either (removing any name of a file needs that sharing).
bool nameRemovable(const QString& path)
{
    const HANDLE file = CreateFileW(nativeOf(path).c_str(), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() != ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return true;
}

// Which file a handle is open on: its volume and its number there.
struct FileId {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Gives the open file the write time `written` (the access time set too,
// as FUSE drivers under Wine drop a change of the write time alone) and
// reads it back.
bool setTimeOf(HANDLE file, const FILETIME& written)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    FILETIME back{};
    return SetFileTime(file, nullptr, &now, &written) &&
           GetFileTime(file, nullptr, nullptr, &back) && CompareFileTime(&back, &written) == 0;
}

// Step "kept-named": the old file at target is also under keepAs before
// anything else changes.
bool giveSecondName(const QString& target, const QString& keepAs, const QString& folder,
                    const QString& name)
{
    // Nothing is made for a file that cannot be replaced anyway.
    if (!nameRemovable(target))
        return false;
    if (!parts::noHardLinks() &&
        CreateHardLinkW(nativeOf(keepAs).c_str(), nativeOf(target).c_str(), nullptr))
        return true;
    return copyAsSecondName(target, keepAs, folder, name);
}

// Step "kept-unnamed": after a failure, the second name this write made
// goes again. Under a holder with delete sharing the name may stay until
// the holder lets go; the old file is still under the target's name.
void removeSecondName(const QString& keepAs)
{
    DeleteFileW(nativeOf(keepAs).c_str());
}

// Where the new file's own handle cannot be renamed over the old one (a
// holder the rename cannot pass, a read-only file): ReplaceFileW moves the
// old file aside to a temporary name, which the next write's clean-up also
// takes, and the new one in. A kill between its two renames leaves the
// target without a name; no order with a whole file under it exists here.
bool replaceTwoStep(Opened& temp, const QString& folder, const QString& name, const QString& target)
{
    // ReplaceFileW opens the new file itself, which its handle here (no
    // delete sharing) would refuse: it is closed, keeping its name, and from
    // here a kill leaves it for the next write's clean-up.
    markForDeletion(handleOf(temp.fd), false);
    _close(temp.fd);
    temp.fd = -1;
    hooks::reached("closed");
    const QString aside = randomName(folder, name);
    if (!ReplaceFileW(
            nativeOf(target).c_str(), nativeOf(temp.path).c_str(), nativeOf(aside).c_str(),
            REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
        // The old file is under the aside name and the new one could not
        // take its place: the old one goes back.
        if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            MoveFileExW(nativeOf(aside).c_str(), nativeOf(target).c_str(), MOVEFILE_WRITE_THROUGH);
        return false;
    }
    temp.path.clear();
    hooks::reached("replaced");
    // Held open with delete sharing, it goes once the holder lets go.
    DeleteFileW(nativeOf(aside).c_str());
    hooks::reached("old-removed");
    return true;
}

} // namespace

namespace parts {

void removeIfUnheld(const QString& path)
{
    // Refused while a writer has it open.
    QFile::remove(path);
}

} // namespace parts

Opened create(const QString& folder, const QString& name)
{
    for (int attempt = 0; attempt < parts::kAttempts; ++attempt) {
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
}

void closeDescriptor(int fd)
{
    _close(fd);
}

bool syncData(int fd)
{
    return FlushFileBuffers(handleOf(fd)) != 0;
}

bool setWriteTime(int fd, const QDateTime& written)
{
    return setTimeOf(handleOf(fd), fileTimeOf(written));
}

bool removeIfOtherNameOf(const QString& path, const QString& target)
{
    // The name is judged and removed through one handle: what is removed is
    // the file that was compared.
    const HANDLE name = CreateFileW(nativeOf(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (name == INVALID_HANDLE_VALUE)
        return false;
    const HANDLE file = CreateFileW(nativeOf(target).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    const std::optional<FileId> nameId = idOf(name);
    const std::optional<FileId> fileId = file == INVALID_HANDLE_VALUE ? std::nullopt : idOf(file);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    const DWORD attributes = GetFileAttributesW(nativeOf(path).c_str());
    const bool plainFile =
        attributes != INVALID_FILE_ATTRIBUTES &&
        !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    const bool removed =
        plainFile && nameId && fileId && *nameId == *fileId && markForDeletion(name, true);
    CloseHandle(name);
    return removed;
}

Published publish(Opened& temp, const QString& folder, const QString& name, const QString& target,
                  const QString& keepAs)
{
    const HANDLE file = handleOf(temp.fd);
    const DWORD attributes = GetFileAttributesW(nativeOf(target).c_str());
    const bool oldThere = attributes != INVALID_FILE_ATTRIBUTES;
    if (oldThere && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Published::Failed;
    const bool keep = oldThere && !keepAs.isEmpty();
    if (keep) {
        if (!giveSecondName(target, keepAs, folder, name))
            return Published::Failed;
        hooks::reached("kept-named");
    }
    // The file takes the name through its own handle, in one step over an
    // old file: the name never goes empty.
    markForDeletion(file, false);
    FILETIME written{};
    const bool timed = GetFileTime(file, nullptr, nullptr, &written);
    if (renameByHandle(file, target)) {
        temp.path.clear();
        // As it had before: a FUSE FAT driver (under Wine) or a network
        // server stamps a renamed file with the moment of the rename. Where
        // the time does not hold even so, the placement compares bytes.
        if (timed)
            setTimeOf(file, written);
        // The new name, as the data before it.
        FlushFileBuffers(file);
        hooks::reached("renamed");
        if (!oldThere)
            return Published::NoOldFile;
        return keep ? Published::OldKept : Published::OldRemoved;
    }
    // Refused: another program holds the old file open where the system
    // cannot rename over it, or it is read-only. (A folder that took the
    // target's place meanwhile is not moved aside.)
    const DWORD now = GetFileAttributesW(nativeOf(target).c_str());
    const bool fileThere = now != INVALID_FILE_ATTRIBUTES && !(now & FILE_ATTRIBUTE_DIRECTORY);
    if (fileThere && replaceTwoStep(temp, folder, name, target))
        return keep ? Published::OldKept : Published::OldRemoved;
    if (temp.fd >= 0)
        markForDeletion(file, true);
    if (keep) {
        removeSecondName(keepAs);
        hooks::reached("kept-unnamed");
    }
    return Published::Failed;
}

} // namespace tempfile
