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

// Whether a copy may hold an edit the chosen file lacks, on files of this
// machine's temporary folder; a copy that is not there holds none.
TEST(SetAside, WrittenAfterTheChosenFile)
{
    struct Case {
        const char* name;
        qint64 copyAfterMs; // when the copy was written, after the chosen file
        bool copyExists;
        bool newer;
    };
    const Case cases[] = {
        {"same_time", 0, true, false},
        {"earlier", -60'000, true, false},
        {"a_minute_later", 60'000, true, true},
        {"one_and_a_half_seconds_later", 1'500, true, true},
        {"copy_missing", 60'000, false, false},
    };
    const QDateTime chosenWritten(QDate(2024, 5, 6), QTime(10, 20, 30, 250));
    QTemporaryDir probe;
    if (setaside::writeTimeStep(probe.path()) != 0)
        GTEST_SKIP() << "the temporary folder keeps times in coarse steps";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.dif"));
        if (c.copyExists)
            writeFile(copy, "copy", chosenWritten.addMSecs(c.copyAfterMs));
        EXPECT_EQ(setaside::writtenAfter(copy, chosenWritten), c.newer);
    }
}

// The rule on the times that the file systems store: the chosen file's time
// as the system reads it, and the copy's as its file system keeps it. FAT
// keeps two-second steps (Windows rounds a time up to the next step), exFAT
// ten milliseconds, NTFS and Linux's own file systems far finer. A copy the
// tool placed (stamped with the chosen file's time, then stored in the
// file system's steps) is never newer; an edit made 1.5 s after the chosen
// file is, wherever the steps let it be told apart.
TEST(SetAside, NewerEditOnTheTimesFileSystemsStore)
{
    struct Case {
        const char* name;
        qint64 stepMs;
        QTime chosen; // read at full precision from the chosen file
        QTime copy;   // as the game folder's file system keeps it
        bool newer;
    };
    const Case cases[] = {
        {"fine_placed_copy", 0, QTime(10, 20, 31, 303), QTime(10, 20, 31, 303), false},
        {"fine_edit_1500ms_later", 0, QTime(10, 20, 31, 303), QTime(10, 20, 32, 803), true},
        {"fine_edit_1ms_later", 0, QTime(10, 20, 31, 303), QTime(10, 20, 31, 304), true},
        {"fine_older", 0, QTime(10, 20, 31, 303), QTime(10, 20, 29, 0), false},
        // 31.303 placed: stored at 32 (rounded up) or 30 (rounded down).
        {"fat_placed_copy_rounded_up", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 32), false},
        {"fat_placed_copy_rounded_down", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 30), false},
        {"fat_placed_copy_on_a_step", 2000, QTime(10, 20, 30), QTime(10, 20, 32), false},
        // 31.303 + 1.5 s = 32.803, stored at 34.
        {"fat_edit_1500ms_later", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 34), true},
        {"fat_edit_a_minute_later", 2000, QTime(10, 20, 31, 303), QTime(10, 21, 32), true},
        // 31.303 placed: stored at 31.31; an edit 1.5 s later at 32.81.
        {"exfat_placed_copy", 10, QTime(10, 20, 31, 303), QTime(10, 20, 31, 310), false},
        {"exfat_edit_1500ms_later", 10, QTime(10, 20, 31, 303), QTime(10, 20, 32, 810), true},
        {"exfat_edit_15ms_later", 10, QTime(10, 20, 31, 303), QTime(10, 20, 31, 320), true},
    };
    const QDate day(2024, 5, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setaside::newerEdit(QDateTime(day, c.copy), QDateTime(day, c.chosen), c.stepMs),
                  c.newer);
    }
    // A time that cannot be read is kept on the safe side.
    EXPECT_TRUE(setaside::newerEdit(QDateTime(), QDateTime(day, QTime(10, 0)), 2000));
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
