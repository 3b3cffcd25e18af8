// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Copies source to target, replacing any file there, without ever losing
// the file that was at target: the copy streams in fixed-size blocks into a
// temporary file beside target, which is renamed over target only once the
// whole content is written and on the disk. The target gets the source's
// last-write time.
//
// beforeReplace runs once the copy is complete, just before it replaces
// target, and is given the source's last-write time; if it raises, target
// stays as it was and the error goes on to the caller.
//
// Errors (AppError): errors::unableToOpenFile(source) when the source cannot
// be opened for reading (missing, a folder, no permission), its last-write
// time cannot be read, or it fails while it is read; errors::unableToCreateFile(target) when the
// target cannot be created (its folder is missing or not writable, a folder of that name is in the
// way, or on Windows a read-only file is there; elsewhere a read-only file is replaced, as deleting
// it would be allowed); errors::unableToWriteToFile(target) when fewer bytes could be written than
// were read. On any error the file at target and the source are unchanged
// and no temporary file is left behind. No folder is created. Source and
// target may be one file under two spellings: it stays whole.
void copyFileReplacing(
    const QString& source, const QString& target,
    const std::function<void(const QDateTime& sourceWritten)>& beforeReplace = {});

// How the bytes travel. Kernel lets the system copy them where it can (on
// Linux, within one file system), and goes through the buffer elsewhere;
// Buffered always reads and writes them through this process, as happens on
// Windows and across file systems.
enum class CopyRoute { Kernel, Buffered };

// copyFileReplacing() with the route chosen.
void copyFileReplacing(const QString& source, const QString& target,
                       const std::function<void(const QDateTime& sourceWritten)>& beforeReplace,
                       CopyRoute route);
