// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tempfile.h"

#include <QDateTime>
#include <QFile>
#include <QString>

// Replaces a file without ever leaving it half-written: the new content goes
// to a temporary file beside the target, which is renamed over the target
// only once it is complete and on the disk. Until commit() the old file
// stays as it was; a writer destroyed without commit removes its temporary
// file, and one killed on the way leaves none that outlives the next write
// of the same target (on Linux and Windows, usually none at all).
//
// The target counts as impossible to create (errors::unableToCreateFile with
// the display path) when it is a folder, when it exists without write
// permission (checked on the permission bits, so it holds for root too), or
// when no file can be made in its folder.
//
// A target that is a symbolic link stays one: the file it points to (at the
// end of any chain of links) is the one replaced, through a temporary file
// in that file's own folder.
class AtomicFileWriter {
public:
    // How a file already at the target is treated.
    enum class Existing {
        // As if it were rewritten in place: a read-only file is refused and
        // the new file takes over the old one's permissions.
        Rewrite,
        // As if it were deleted and created anew: its permission bits
        // neither stop the replacement nor pass to the new file, which gets
        // the permissions of any freshly created file. Only a folder of that
        // name is refused.
        Recreate,
    };

    // writeErrorMessage is raised when the bytes cannot all be written (a
    // full disk, say); each kind of file has its own text for that.
    AtomicFileWriter(QString targetPath, QString displayPath, QString writeErrorMessage,
                     Existing existing = Existing::Rewrite);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Follows the target's links and makes the temporary file beside the
    // file they end at, after removing what a writer killed earlier left of
    // it. Raises errors::unableToCreateFile (display path) when the links go
    // round in a loop, when the target cannot be created as Existing says
    // (ensureCreatable), or when the temporary file cannot be made. Nothing
    // at the target changes.
    void open();
    // Appends all size bytes to the temporary file. Raises the write error
    // when they cannot all be written, after removing the temporary file;
    // the target stays as it was. Only after open().
    void write(const char* data, qint64 size);
    // Completes the temporary file and puts its bytes on the disk (with the
    // last-write time set, when one is), so that publish() only changes
    // names. Raises the write error when the bytes cannot all be written.
    void prepare();
    // Puts the prepared file in the target's place (tempfile::publish). A
    // file there is kept under keepAs when that is given (a free name beside
    // target()). Returns where the old file went: empty when there was none
    // or it is gone, else keepAs. Raises errors::unableToCreateFile when the
    // file cannot be put there, after removing the temporary file.
    QString publish(const QString& keepAs = {});
    // prepare(), then publish() with nothing kept.
    void commit();
    // The file that is replaced: the target at the end of its links, once
    // open() has run.
    const QString& target() const { return m_target; }

    // The replaced file's last-write time becomes this time once all bytes
    // are written, rather than the moment of the write.
    void setLastWriteTime(const QDateTime& time) { m_lastWrite = time; }

    // The temporary file's descriptor, for copying into it by other means
    // than write(); the two must not be mixed.
    int handle() const { return m_temp.handle(); }
    // Raises the write error, after removing the temporary file, with the
    // system's words for it: `cause`, or what the file's own last write or
    // flush was told.
    [[noreturn]] void failWrite(const QString& cause = {});

private:
    void discard();

    QString m_target;
    QString m_display;
    QString m_writeError;
    Existing m_existing;
    QString m_folder;
    QString m_name;
    tempfile::Opened m_tempFile;
    QFile m_temp;
    QDateTime m_lastWrite;
    bool m_committed = false;
};

// What replacing a file by deleting it and creating it anew amounts to on
// this system: Windows refuses to delete a read-only file, others do not.
#ifdef Q_OS_WIN
constexpr AtomicFileWriter::Existing kReplaceAsDeleted = AtomicFileWriter::Existing::Rewrite;
#else
constexpr AtomicFileWriter::Existing kReplaceAsDeleted = AtomicFileWriter::Existing::Recreate;
#endif

// Writes bytes to a file through an AtomicFileWriter: open(), write() and
// commit(), raising what they raise. On return the file holds the bytes;
// after an error it holds what it held before.
void writeFileAtomically(const QString& targetPath, const QString& displayPath,
                         const QByteArray& bytes, const QString& writeErrorMessage,
                         AtomicFileWriter::Existing existing = AtomicFileWriter::Existing::Rewrite);

// The path of the file that a chain of symbolic links ends at; the path
// itself when it is no link. The links' file need not exist. Empty when the
// links go round in a loop.
QString followLinks(const QString& path);

// Raises errors::unableToCreateFile (display path) where a plain create of
// the target would fail: the target is a folder, or it exists without its
// owner's write permission bit. Returns without a word otherwise.
void ensureCreatable(const QString& targetPath, const QString& displayPath);
