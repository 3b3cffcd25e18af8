#include "logfile.h"

#include "core/apperror.h"
#include "core/atomicfile.h"

QByteArray logFileBytes(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() * 3 + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void saveLogFile(const QString& path, const QString& displayPath, const QStringList& lines)
{
    // Saving used to delete the old log before creating the new one; the
    // new one now replaces it only once complete, with the same outcome for
    // a read-only old log.
    writeFileAtomically(path, displayPath, logFileBytes(lines), errors::streamWriteError(),
                        kReplaceAsDeleted);
}
