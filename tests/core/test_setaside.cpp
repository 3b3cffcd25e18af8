// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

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
    ASSERT_TRUE(file.flush()); // or the write would stamp its own time after ours
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
}

// Whether a copy may hold an edit the chosen file lacks, to the millisecond;
// a copy that is not there holds none.
TEST(SetAside, WrittenAfterTheChosenFile)
{
    struct Case {
        const char* name;
        qint64 copyAfterMs; // when the copy was written, after the chosen file
        bool copyExists;
        bool newer;
    };
    const Case cases[] = {
        {"same_time", 0, true, false},          {"earlier", -60'000, true, false},
        {"a_minute_later", 60'000, true, true}, {"one_second_later", 1'000, true, true},
        {"copy_missing", 60'000, false, false},
    };
    const QDateTime chosenWritten(QDate(2024, 5, 6), QTime(10, 20, 30, 250));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.dif"));
        if (c.copyExists)
            writeFile(copy, "copy", chosenWritten.addMSecs(c.copyAfterMs));
        EXPECT_EQ(setaside::writtenAfter(copy, chosenWritten), c.newer);
    }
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
