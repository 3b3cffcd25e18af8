// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class AtomicFileWriter;

// A copy of source made beside target, complete and on the disk under a
// temporary name, with the source's last-write time: the copy streams in
// fixed-size blocks into a temporary file beside target. Nothing in the
// folder has changed yet. publish() gives it target's name; a copy that is
// dropped unpublished leaves target as it was and no temporary file.
class PreparedCopy {
public:
    PreparedCopy(std::unique_ptr<AtomicFileWriter> out, QDateTime sourceWritten);
    PreparedCopy(PreparedCopy&&) noexcept;
    PreparedCopy& operator=(PreparedCopy&&) noexcept;
    ~PreparedCopy();

    // The source's last-write time, of the bytes copied.
    const QDateTime& sourceWritten() const { return m_sourceWritten; }
    // The file at target at the end of its links: the one replaced.
    QString targetFile() const;
    // The copy takes target's place without ever losing the file that was
    // there (tempfile::publish). With keepAs (a free name beside
    // targetFile()) that file stays under it. Returns where that file is
    // kept: empty when there was none, or when it went. Errors (AppError):
    // errors::unableToCreateFile(target), with target and the folder as
    // they were. Before a file is kept, a backup name beside targetFile()
    // that is only another name of the file there (a kill between the two
    // steps of an earlier publish left the file under both) is removed; a
    // backup with bytes of its own is never touched.
    QString publish(const QString& keepAs = {});

private:
    std::unique_ptr<AtomicFileWriter> m_out;
    QDateTime m_sourceWritten;
};

// How the bytes travel. Kernel lets the system copy them where it can (on
// Linux, within one file system), and goes through the buffer elsewhere;
// Buffered always reads and writes them through this process, as happens on
// Windows and across file systems.
enum class CopyRoute { Kernel, Buffered };

// Copies source beside target, to be published there.
//
// Errors (AppError): errors::unableToOpenFile(source) when the source cannot
// be opened for reading (missing, a folder, no permission), its last-write
// time cannot be read, or it fails while it is read; errors::unableToCreateFile(target) when the
// target cannot be created or replaced (its folder is missing or not writable, a folder of that
// name is in the way, on Windows a read-only file is there or another program holds it open
// without delete sharing; elsewhere a read-only file is replaced, as deleting it would be
// allowed); errors::unableToWriteToFile(target) when fewer bytes could be written than
// were read. On any error the file at target and the source are unchanged
// and no temporary file is left behind. No folder is created. Source and
// target may be one file under two spellings: it stays whole (the source is
// closed once the copy is prepared).
PreparedCopy prepareCopy(const QString& source, const QString& target,
                         CopyRoute route = CopyRoute::Kernel);

// Whether the file at target (at the end of its links) is to be kept, asked
// once the copy is complete, given the source's last-write time.
using KeepOld = std::function<bool(const QDateTime& sourceWritten, const QString& targetFile)>;

// prepareCopy(), then publish(), keeping the file at target under
// setaside::backupName() where keepOld says so. Returns where it is kept.
QString copyFileReplacing(const QString& source, const QString& target, const KeepOld& keepOld = {},
                          CopyRoute route = CopyRoute::Kernel);

// The last-write time of the file at source, read from it opened for
// reading as the copy opens it. Errors (AppError):
// errors::unableToOpenFile(source) when it cannot be opened or its time
// cannot be read (missing, a folder, no permission).
QDateTime readableWriteTime(const QString& source);
