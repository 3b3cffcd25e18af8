// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

// The names in a folder, hidden ones included, so that a forgotten
// temporary file shows; "<no folder>" where there is none.
inline QStringList folderEntries(const QString& root)
{
    if (!QFileInfo(root).isDir())
        return {QStringLiteral("<no folder>")};
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// A file's bytes; "<unreadable>" where it cannot be read, which no test
// writes, so that a missing file never passes for an empty one.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Gives an existing file the last-write time an editor's save would.
inline void setWritten(const QString& path, const QDateTime& written)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
}
