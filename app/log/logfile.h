// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The saved log: the log's lines, given as one text with "\n" between
// them, written as UTF-8 (no byte-order mark) with CR LF after every line,
// the last one included.
QByteArray logFileBytes(const QString& lines);

// Writes the log file anew (bytes as logFileBytes() makes them) through a
// temporary file renamed over the old one. Raises
// errors::unableToCreateFile(displayPath) when the file cannot be created
// and errors::streamWriteError() when it cannot be written in full.
void saveLogFile(const QString& path, const QString& displayPath, const QByteArray& bytes);
