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
    writeFileAtomically(path, displayPath, logFileBytes(lines), errors::streamWriteError());
}
