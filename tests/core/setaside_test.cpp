// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/folderfiles.h"
#include "launch/setaside.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& written)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close(); // or the write would stamp its own time after ours
    setWritten(path, written);
}

// The name beside the file: the moment it was set aside, a number while
// that name is taken, and never the file's own extension at the end.
TEST(SetAside, BackupNameIsFreeAndNotAnInterior)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("castle.dif"));
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 5, 7));
    const QString first = dir.filePath(QStringLiteral("castle.dif.20261217-090507.bak"));
    EXPECT_EQ(setaside::backupName(path, when), first);
    writeFile(first, "taken", when);
    const QString second = dir.filePath(QStringLiteral("castle.dif.20261217-090507-2.bak"));
    EXPECT_EQ(setaside::backupName(path, when), second);
    writeFile(second, "taken", when);
    EXPECT_EQ(setaside::backupName(path, when),
              dir.filePath(QStringLiteral("castle.dif.20261217-090507-3.bak")));
    EXPECT_FALSE(setaside::backupName(path, when).endsWith(QStringLiteral(".dif")));
}

} // namespace
