// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The system calls behind AtomicFileWriter's temporary files: how one is
// made so that a crash leaves none behind, how its bytes reach the disk, and
// how it takes the target's place.
namespace tempfile {

// "<folder>/.<name>.<random>.tmp": the name a temporary file for the target
// <folder>/<name> takes while it has one.
QString randomName(const QString& folder, const QString& name);

// Removes the temporary files of the target <folder>/<name> that a writer
// killed before it finished has left, and only those: a file whose writer
// is still at work is kept (on Linux it holds a lock on the file, on Windows
// the file is open and cannot be deleted).
void removeStale(const QString& folder, const QString& name);

// A temporary file open for writing, as a descriptor for QFile::open(int).
struct Opened {
    int fd = -1;
    // Empty while the file has no name in the folder yet (Linux O_TMPFILE).
    QString path;
};

// Opens a new temporary file for a target in folder. Where the system
// allows, a kill at any moment before publish() leaves nothing behind: on
// Linux the file has no name until it is complete; on Windows it is marked
// for deletion when its handle closes. Elsewhere (or on a file system that
// cannot do that) it has a random name and is locked while written. A file
// with a name is made with permissions 0666 less the umask, as any new file.
// fd is -1 when no file can be made in folder.
Opened create(const QString& folder, const QString& name);

// Closes a descriptor that create() gave and nothing took over.
void closeDescriptor(int fd);

// Puts the file's bytes on the disk. False when that fails.
bool syncData(int fd);

// Gives the complete temporary file the target's name, replacing any file
// there, and makes the change reach the disk. The descriptor stays open.
// False when the target cannot be replaced; the temporary file is then
// still the caller's to discard. On Windows the descriptor must be one that
// create() made.
bool publish(Opened& temp, const QString& folder, const QString& name, const QString& target);

} // namespace tempfile
