// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// The system calls behind AtomicFileWriter's temporary files: how one is
// made so that a crash leaves none behind, how its bytes reach the disk, and
// how it takes the target's place.
namespace tempfile {

// "<folder>/.<name>.<random>.tmp": the name a temporary file for the target
// <folder>/<name> takes while it has one. Where that would be longer than
// the 255 bytes a file system takes, <name> is a hash of the name followed
// by its extension: removeStale() finds that one too.
QString randomName(const QString& folder, const QString& name);

// Removes the temporary files in folder that writers killed before they
// finished have left, whichever target of the kind of <name> (the same
// extension) they were for, and only those: a file whose writer is still at
// work is kept (on Linux it holds a lock on the file, on Windows the file is
// open and cannot be deleted). Names a file is kept under for its user (a
// backup) never look like these.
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

// Gives the file the last-write time `written` and reads it back. Where
// the file system ignores a change of the write time alone (some FUSE
// drivers accept it and drop it), both times are set. False when the time
// read back is not the one given, even so.
bool setWriteTime(int fd, const QDateTime& written);

// What publish() did with the file that was at the target.
enum class Published {
    Failed,     // nothing changed at the target; the temporary file is the caller's to discard
    NoOldFile,  // there was none
    OldRemoved, // replaced, and gone
    OldKept,    // replaced, and now under the keepAs name
};

// Gives the complete temporary file the target's name and makes the change
// reach the disk. The target's name always names a whole file, the old or
// the new one, and nothing is deleted that has no other name.
//
// With keepAs empty, a file at the target is replaced in one rename over it
// and goes.
//
// With keepAs (a free name beside the target), the old file gets keepAs as
// a second name first: a hard link where the file system has them, else a
// complete copy with its times, on the disk before the next step. Only then
// does the new file take the target's name, in one rename over the old one.
// keepAs therefore only ever holds the old file's bytes; a kill between the
// two steps leaves the old file under both names. When the rename fails,
// the second name made here is removed again.
//
// Where the system cannot rename over the old file (Windows: another
// program holds it open without delete sharing, or the system lacks POSIX
// renames and a holder has it open, or it is read-only), ReplaceFileW
// moves the old file aside and the new one in: a kill between the two
// leaves the target without a name, the old file being under keepAs (when
// kept) or a temporary name.
//
// A folder at the target fails. The descriptor may be closed here (on
// Windows it is, when ReplaceFileW is used); temp.fd says so. On Windows
// the descriptor must be one that create() made.
Published publish(Opened& temp, const QString& folder, const QString& name, const QString& target,
                  const QString& keepAs = {});

// Removes the name path when it is only another name of the file at target
// (the same file: inode and device, or volume and file ID on Windows), as a
// kill between publish()'s two steps leaves the second name: the old file
// under both names. A name that holds bytes of its own (another file, a
// copy made where there are no links), a folder or a link stays. Returns
// whether it was removed.
bool removeIfOtherNameOf(const QString& path, const QString& target);

// Switches for tests, to reach paths that the machine running them would
// not take by itself, and the moments between the steps of a write.
namespace hooks {
// Only named temporary files, as on a file system without unnamed ones.
void setNamedOnly(bool namedOnly);
// publish() as on a file system without hard links (FAT, exFAT): the link
// is refused as there, and a file that is kept gets its second name as a
// copy.
void setNoHardLinks(bool noHardLinks);
// Called with the name of each step of a write once it is done: "synced"
// (the data on the disk), "named" (the temporary file has a name),
// "kept-named" (the old file has its keepAs name as well), "renamed" (the
// new file at the target), "kept-unnamed" (the keepAs name made here is
// removed after a failure), and on Windows's fallback "closed",
// "replaced", "old-removed". The move of a kept file to the trash reports
// its own steps here too (setaside::toTrash()).
void setStepHook(void (*hook)(const char* step));
// Reports a step to the hook.
void reached(const char* step);
} // namespace hooks

} // namespace tempfile
