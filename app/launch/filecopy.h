// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Copies source to target, replacing any file there, without ever losing
// the file that was at target: the copy streams in fixed-size blocks into a
// temporary file beside target, which takes target's place only once the
// whole content is written and on the disk (tempfile::publish). The target
// gets the source's last-write time. Returns where the file that was at
// target is kept: empty when there was none, or when it went.
//
// keepOld runs once the copy is complete, before any name in the folder
// changes. It is given the source's last-write time (of the bytes copied)
// and the file at target at the end of its links, and says whether that
// file is to be kept: it then changes places with the new copy in one step
// and stays beside it under setaside::backupName(). If keepOld raises,
// target stays as it was and the error goes on to the caller.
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
// target may be one file under two spellings: it stays whole.
using KeepOld = std::function<bool(const QDateTime& sourceWritten, const QString& targetFile)>;

QString copyFileReplacing(const QString& source, const QString& target,
                          const KeepOld& keepOld = {});

// How the bytes travel. Kernel lets the system copy them where it can (on
// Linux, within one file system), and goes through the buffer elsewhere;
// Buffered always reads and writes them through this process, as happens on
// Windows and across file systems.
enum class CopyRoute { Kernel, Buffered };

// copyFileReplacing() with the route chosen.
QString copyFileReplacing(const QString& source, const QString& target, const KeepOld& keepOld,
                          CopyRoute route);

// The last-write time of the file at source, read from it opened for
// reading as the copy opens it. Errors (AppError):
// errors::unableToOpenFile(source) when it cannot be opened or its time
// cannot be read (missing, a folder, no permission).
QDateTime readableWriteTime(const QString& source);
