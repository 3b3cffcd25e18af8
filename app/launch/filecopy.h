// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Copies source to target, replacing any file there, without ever losing
// the file that was at target: the copy streams in fixed-size blocks into a
// temporary file beside target, which is renamed over target only once the
// whole content is written. The target gets the source's last-write time.
//
// Errors (AppError): errors::unableToOpenFile(source) when the source cannot
// be opened for reading (missing, a folder, no permission) or fails while it
// is read; errors::unableToCreateFile(target) when the target cannot be
// created (its folder is missing or not writable, a folder of that name is
// in the way, or on Windows a read-only file is there; elsewhere a read-only
// file is replaced, as deleting it would be allowed);
// errors::unableToWriteToFile(target) when fewer bytes could be written than
// were read. On any error the file at target and the source are unchanged
// and no temporary file is left behind. No folder is created. Source and
// target may be one file under two spellings: it stays whole.
void copyFileReplacing(const QString& source, const QString& target);
