#pragma once

#include <QString>
#include <QStringList>

// The saved log: every line as UTF-8 (no byte-order mark), each followed by
// CR LF, the last one included.
QByteArray logFileBytes(const QStringList& lines);

// Writes the log file anew through a temporary file renamed over the old
// one. Raises errors::unableToCreateFile(displayPath) when the file cannot
// be created and errors::streamWriteError() when it cannot be written in full.
void saveLogFile(const QString& path, const QString& displayPath, const QStringList& lines);
