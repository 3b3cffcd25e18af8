// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "logfile.h"

#include "core/apperror.h"
#include "core/atomicfile.h"

#include <algorithm>

QByteArray logFileBytes(const QString& lines)
{
    const QByteArray utf8 = lines.toUtf8();
    // Every "\n" gains a "\r" before it, and the last line gets "\r\n".
    const qsizetype breaks = std::count(utf8.cbegin(), utf8.cend(), '\n');
    QByteArray bytes(utf8.size() + breaks + 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const char c : utf8) {
        if (c == '\n')
            *out++ = '\r';
        *out++ = c;
    }
    *out++ = '\r';
    *out++ = '\n';
    return bytes;
}

void saveLogFile(const QString& path, const QString& displayPath, const QByteArray& bytes)
{
    // Saving used to delete the old log before creating the new one; the
    // new one now replaces it only once complete, with the same outcome for
    // a read-only old log.
    writeFileAtomically(path, displayPath, bytes, errors::streamWriteError(), kReplaceAsDeleted);
}
