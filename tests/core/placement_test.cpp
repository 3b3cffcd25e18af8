// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/mounts.h"
#include "launch/filesystemstep.h"
#include "launch/placement.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

using placement::Bytes;
using placement::Outcome;
using placement::Reason;

// The steps the file systems keep times in, as the placement must know
// them: a step too fine makes a copy the tool placed look like an edit, and
// on FAT lets an edit within two seconds be replaced unseen.
TEST(FileSystemStep, EveryKindHasItsStep)
{
    struct Kind {
        const char* name;
        unsigned long linuxType; // 0: no such kind on Linux
        const char* windowsName; // "": no such kind on Windows
        qint64 stepMs;
    };
    const Kind kinds[] = {
        {"fat", 0x4d44UL, "FAT32", 2000},
        {"fat16", 0, "FAT", 2000},
        {"exfat", 0x2011bab0UL, "exFAT", 10},
        {"fuse", 0x65735546UL, "", 2000},
        {"cifs", 0xff534d42UL, "", 2000},
        {"smb2", 0xfe534d42UL, "", 2000},
        {"nfs", 0x6969UL, "", 2000},
        {"ntfs", 0, "NTFS", 0},
        {"ntfs_any_case", 0, "ntfs", 0},
        {"refs", 0, "ReFS", 0},
        {"ext4", 0xef53UL, "", 0},
        {"btrfs", 0x9123683eUL, "", 0},
        {"tmpfs", 0x01021994UL, "", 0},
        {"unknown", 0x12345678UL, "UDF", 2000},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        if (kind.linuxType != 0) {
            EXPECT_EQ(filesystemstep::stepOfLinuxType(kind.linuxType), kind.stepMs);
        }
        if (*kind.windowsName) {
            EXPECT_EQ(
                filesystemstep::stepOfWindowsName(QString::fromLatin1(kind.windowsName), false),
                kind.stepMs);
        }
    }
    // A network drive, whatever it says it holds.
    EXPECT_EQ(filesystemstep::stepOfWindowsName(QStringLiteral("NTFS"), true), 2000);
    // Every row of the table is one of the kinds above.
    for (const filesystemstep::Row& row : filesystemstep::rows()) {
        SCOPED_TRACE(row.kind);
        if (row.linuxType != 0) {
            EXPECT_EQ(filesystemstep::stepOfLinuxType(row.linuxType), row.stepMs);
        }
    }
}

// The real FAT and exFAT file systems (FUSE mounts) are found as such.
TEST(FileSystemStep, RealMountsAreCoarse)
{
    const std::vector<MountFolder> mounts = mountFolders();
    if (mounts.empty())
        GTEST_SKIP() << kNoMountsReason;
    for (const MountFolder& mount : mounts) {
        SCOPED_TRACE(mount.name);
        EXPECT_GE(filesystemstep::stepOfFileSystem(mount.path), 1000);
    }
}

// The rule on the times that the file systems store: the chosen file's time
// as the system reads it, and the copy's as its file system keeps it. FAT
// keeps two-second steps (rounded up by Windows, down by Linux's FUSE
// driver), exFAT ten milliseconds (whole seconds through its FUSE driver,
// a FUSE file system counting as two-second steps), NTFS and Linux's own
// far finer. Within one step the bytes decide.
TEST(Placement, NewerEditOnTheTimesFileSystemsStore)
{
    struct Case {
        const char* name;
        qint64 stepMs;
        QTime chosen; // read at full precision from the chosen file
        QTime copy;   // as the game folder's file system keeps it
        Bytes bytes;  // compared only within one step
        bool newer;
    };
    const Case cases[] = {
        {"fine_placed_copy", 0, QTime(10, 20, 31, 303), QTime(10, 20, 31, 303), Bytes::Equal,
         false},
        {"fine_same_time_other_bytes", 0, QTime(10, 20, 31, 303), QTime(10, 20, 31, 303),
         Bytes::Differ, true},
        {"fine_edit_1500ms_later", 0, QTime(10, 20, 31, 303), QTime(10, 20, 32, 803),
         Bytes::NotCompared, true},
        {"fine_edit_1ms_later", 0, QTime(10, 20, 31, 303), QTime(10, 20, 31, 304),
         Bytes::NotCompared, true},
        {"fine_older", 0, QTime(10, 20, 31, 303), QTime(10, 20, 29, 0), Bytes::NotCompared, false},
        // 31.303 placed: stored at 32 (rounded up) or 30 (rounded down).
        {"fat_placed_copy_rounded_up", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 32),
         Bytes::Equal, false},
        {"fat_placed_copy_rounded_down", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 30),
         Bytes::Equal, false},
        // An edit 1.5 s after a chosen file at :30 is stored at :30 too
        // (rounded down), or at :32 (rounded up); one 3 s after, at :32.
        {"fat_edit_1500ms_stored_as_the_chosen_time", 2000, QTime(10, 20, 30), QTime(10, 20, 30),
         Bytes::Differ, true},
        {"fat_edit_1500ms_rounded_up", 2000, QTime(10, 20, 30), QTime(10, 20, 32), Bytes::Differ,
         true},
        {"fat_edit_3s_later", 2000, QTime(10, 20, 30), QTime(10, 20, 32), Bytes::Differ, true},
        {"fat_edit_1500ms_later", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 34),
         Bytes::NotCompared, true},
        {"fat_edit_a_minute_later", 2000, QTime(10, 20, 31, 303), QTime(10, 21, 32),
         Bytes::NotCompared, true},
        // 31.303 placed: stored at 31.31; an edit 1.5 s later at 32.81.
        {"exfat_placed_copy", 10, QTime(10, 20, 31, 303), QTime(10, 20, 31, 310), Bytes::Equal,
         false},
        {"exfat_edit_1500ms_later", 10, QTime(10, 20, 31, 303), QTime(10, 20, 32, 810),
         Bytes::NotCompared, true},
        {"exfat_edit_15ms_later", 10, QTime(10, 20, 31, 303), QTime(10, 20, 31, 320),
         Bytes::NotCompared, true},
        // Through FUSE: whole seconds, the step of an unknown file system.
        {"exfat_fuse_placed_copy", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 31), Bytes::Equal,
         false},
        {"exfat_fuse_edit_1500ms_later", 2000, QTime(10, 20, 31, 303), QTime(10, 20, 32),
         Bytes::Differ, true},
    };
    const QDate day(2024, 5, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime chosen(day, c.chosen);
        const QDateTime copy(day, c.copy);
        EXPECT_EQ(placement::newerEdit(chosen, copy, c.stepMs, c.bytes), c.newer);
        // The bytes are read exactly where they decide.
        EXPECT_EQ(placement::withinOneStep(chosen, copy, c.stepMs), c.bytes != Bytes::NotCompared);
    }
    // A time that cannot be read is kept on the safe side.
    EXPECT_TRUE(
        placement::newerEdit(QDateTime(day, QTime(10, 0)), QDateTime(), 2000, Bytes::NotCompared));
}

// The dates the log shows and the decision compares: two-second steps.
double partDate(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch() / 2000) / 43200.0;
}

struct Row {
    const char* name;
    bool hasAlwaysCover; // the Chinese edition
    bool alwaysCover;
    qint64 stepMs;
    QTime chosen;
    QTime there;
    Bytes bytes;
    Outcome outcome;
    Reason reason;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

const QTime t30(10, 20, 30);
const QTime t31(10, 20, 31, 303);

const Row kRows[] = {
    // Chinese edition, always-overwrite on (its default).
    {"zh_cover_exact_same", true, true, 0, t31, t31, Bytes::Equal, Outcome::Replace, Reason::None},
    {"zh_cover_exact_older", true, true, 0, t31, QTime(10, 19, 0), Bytes::NotCompared,
     Outcome::Replace, Reason::None},
    {"zh_cover_exact_edit_1500ms", true, true, 0, t31, QTime(10, 20, 32, 803), Bytes::NotCompared,
     Outcome::ReplaceKeeping, Reason::None},
    {"zh_cover_fat_own_copy", true, true, 2000, t31, t30, Bytes::Equal, Outcome::Replace,
     Reason::None},
    {"zh_cover_fat_edit_1500ms", true, true, 2000, t30, t30, Bytes::Differ, Outcome::ReplaceKeeping,
     Reason::DifferentWithinStep},
    {"zh_cover_fat_edit_3s", true, true, 2000, t30, QTime(10, 20, 32), Bytes::Differ,
     Outcome::ReplaceKeeping, Reason::DifferentWithinStep},
    {"zh_cover_exfat_edit_1500ms", true, true, 2000, t31, QTime(10, 20, 32), Bytes::Differ,
     Outcome::ReplaceKeeping, Reason::DifferentWithinStep},
    {"zh_cover_exfat_own_copy", true, true, 2000, t31, QTime(10, 20, 31), Bytes::Equal,
     Outcome::Replace, Reason::None},
    // Chinese edition, always-overwrite off.
    {"zh_exact_same", true, false, 0, t31, t31, Bytes::Equal, Outcome::Replace, Reason::None},
    {"zh_exact_older", true, false, 0, t31, QTime(10, 19, 0), Bytes::NotCompared, Outcome::Replace,
     Reason::None},
    {"zh_exact_edit_a_minute", true, false, 0, t31, QTime(10, 21, 31), Bytes::NotCompared,
     Outcome::KeepThere, Reason::ChosenOlder},
    {"zh_exact_edit_500ms_same_date", true, false, 0, t31, QTime(10, 20, 31, 803),
     Bytes::NotCompared, Outcome::KeepThere, Reason::LaterWithinStep},
    // Older by less than the two-second date, by more than the step given:
    // the date, equal, lets the chosen file replace it.
    {"zh_older_within_the_date", true, false, 0, t31, QTime(10, 20, 30, 500), Bytes::NotCompared,
     Outcome::Replace, Reason::None},
    {"zh_fat_own_copy_rounded_up", true, false, 2000, t31, QTime(10, 20, 32), Bytes::Equal,
     Outcome::Replace, Reason::None},
    {"zh_fat_edit_1500ms", true, false, 2000, t30, t30, Bytes::Differ, Outcome::KeepThere,
     Reason::DifferentWithinStep},
    {"zh_exfat_edit_1500ms", true, false, 2000, t31, QTime(10, 20, 32), Bytes::Differ,
     Outcome::KeepThere, Reason::ChosenOlder},
    // English edition: no always-overwrite, whatever the flag holds.
    {"en_exact_same", false, true, 0, t31, t31, Bytes::Equal, Outcome::Replace, Reason::None},
    {"en_exact_edit_1500ms", false, true, 0, t31, QTime(10, 20, 32, 803), Bytes::NotCompared,
     Outcome::KeepThere, Reason::ChosenOlder},
    {"en_older_within_the_date", false, false, 0, t31, QTime(10, 20, 30, 500), Bytes::NotCompared,
     Outcome::Replace, Reason::None},
    {"en_fat_own_copy", false, false, 2000, t31, t30, Bytes::Equal, Outcome::Replace, Reason::None},
    {"en_fat_edit_1500ms", false, false, 2000, t30, t30, Bytes::Differ, Outcome::KeepThere,
     Reason::DifferentWithinStep},
    {"en_exfat_edit_1500ms", false, false, 2000, t31, QTime(10, 20, 32), Bytes::Differ,
     Outcome::KeepThere, Reason::ChosenOlder},
    {"en_exfat_own_copy", false, false, 2000, t31, QTime(10, 20, 31), Bytes::Equal,
     Outcome::Replace, Reason::None},
};

class PlacementDecision : public testing::TestWithParam<Row> {};

TEST_P(PlacementDecision, DecidesAsTheRowSays)
{
    const Row& row = GetParam();
    const QDate day(2024, 5, 6);
    placement::Facts facts;
    facts.thereExists = true;
    facts.chosenWritten = QDateTime(day, row.chosen);
    facts.thereWritten = QDateTime(day, row.there);
    facts.chosenDate = partDate(facts.chosenWritten);
    facts.thereDate = partDate(facts.thereWritten);
    facts.stepMs = row.stepMs;
    facts.bytes = row.bytes;
    facts.hasAlwaysCover = row.hasAlwaysCover;
    facts.alwaysCover = row.alwaysCover;
    const placement::Decision decision = placement::decide(facts);
    EXPECT_EQ(decision.outcome, row.outcome);
    EXPECT_EQ(decision.reason, row.reason);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlacementDecision, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// The step the decision takes is never finer than FAT's two seconds,
// whatever the volume says it is: Wine and network shares say NTFS for a
// FAT disk.
TEST(Placement, StepUsedIsAtLeastTwoSeconds)
{
    EXPECT_EQ(placement::stepUsed(0), 2000);  // NTFS, ext4, or FAT saying it is NTFS
    EXPECT_EQ(placement::stepUsed(10), 2000); // exFAT
    EXPECT_EQ(placement::stepUsed(2000), 2000);
    EXPECT_EQ(placement::stepUsed(5000), 5000);
}

// Nothing there is a copy, the chosen file there is left, in either
// edition and whatever the times would say.
TEST(Placement, NothingThereOrTheSameFile)
{
    for (const bool cover : {false, true}) {
        placement::Facts facts;
        facts.hasAlwaysCover = cover;
        facts.alwaysCover = cover;
        EXPECT_EQ(placement::decide(facts).outcome, Outcome::Copy);
        facts.thereExists = true;
        facts.sameFile = true;
        EXPECT_EQ(placement::decide(facts).outcome, Outcome::SameFile);
    }
}

void writeFresh(const QString& path, const QByteArray& bytes, const QDateTime& written)
{
    // Removed first: the FUSE FAT driver ignores the truncation of an open.
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush());
#ifdef Q_OS_LINUX
    // Both times: the FUSE drivers drop a change of the write time alone.
    const qint64 ms = written.toMSecsSinceEpoch();
    const timespec times[2] = {{time_t(ms / 1000), long(ms % 1000) * 1000000},
                               {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    ASSERT_EQ(::futimens(file.handle(), times), 0);
#else
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
#endif
}

// The facts as read from the files: the bytes are read within one step
// only, and the re-check at the swap sees an edit made meanwhile. Run in
// the temporary folder and on the real FAT and exFAT mounts, where an edit
// 1.5 s after the chosen file is stored within one step of it.
TEST(Placement, FactsReadFromTheFiles)
{
    // Off a step, so that the mounts store the tool's own copy at another
    // time than the chosen file's.
    const QDateTime chosenWritten(QDate(2024, 5, 6), QTime(10, 20, 31, 303));
    int places = 0;
    for (const char* variable : {"", "INTERIORTEST_TEST_FAT", "INTERIORTEST_TEST_EXFAT"}) {
        const QString mount = *variable ? qEnvironmentVariable(variable) : QString();
        if (*variable && mount.isEmpty())
            continue;
        SCOPED_TRACE(*variable ? variable : "temporary folder");
        ++places;
        QTemporaryDir local;
        QTemporaryDir game(mount.isEmpty() ? QDir::tempPath() + "/game-XXXXXX"
                                           : mount + "/game-XXXXXX");
        ASSERT_TRUE(game.isValid());
        const QString chosen = local.filePath("castle.dif");
        const QString there = game.filePath("castle.dif");
        writeFresh(chosen, "the chosen interior", chosenWritten);

        // The tool's own copy: same time, same bytes.
        writeFresh(there, "the chosen interior", chosenWritten);
        placement::Facts facts = placement::factsAbout(chosen, chosenWritten, there);
        EXPECT_EQ(facts.bytes, Bytes::Equal);
        facts.chosenDate = partDate(chosenWritten);
        facts.thereDate = partDate(facts.thereWritten);
        facts.hasAlwaysCover = true;
        EXPECT_EQ(placement::decide(facts).outcome, Outcome::Replace);
        EXPECT_FALSE(
            placement::keepAtSwap({Outcome::Replace, Reason::None}, chosen, chosenWritten, there));

        // Edits within one step, which only the bytes tell: 1.5 s later on
        // the mounts, at the same time elsewhere; one of the same length;
        // and one that its file system stored before the chosen file's time
        // (FAT keeps the step's start), read on a volume that may say it
        // keeps far finer times.
        const qint64 laterMs = mount.isEmpty() ? 0 : 1500;
        const struct {
            const char* name;
            QByteArray bytes;
            qint64 afterMs;
        } edits[] = {
            {"other bytes", "an edit made in the game's folder", laterMs},
            {"same length", "the chosen interioR", laterMs},
            {"stored 0.2 s before", "an edit FAT stored early", -200},
        };
        for (const auto& edit : edits) {
            SCOPED_TRACE(edit.name);
            writeFresh(there, edit.bytes, chosenWritten.addMSecs(edit.afterMs));
            facts = placement::factsAbout(chosen, chosenWritten, there);
            EXPECT_EQ(facts.bytes, Bytes::Differ);
            EXPECT_GE(facts.stepMs, 2000);
            facts.chosenDate = partDate(chosenWritten);
            facts.thereDate = partDate(facts.thereWritten);
            facts.hasAlwaysCover = true;
            facts.alwaysCover = true;
            EXPECT_EQ(placement::decide(facts).outcome, Outcome::ReplaceKeeping);
            facts.alwaysCover = false;
            EXPECT_EQ(placement::decide(facts).outcome, Outcome::KeepThere);
            EXPECT_TRUE(placement::keepAtSwap({Outcome::Replace, Reason::None}, chosen,
                                              chosenWritten, there));
        }

        // Beyond one step the times decide and the bytes are not read.
        writeFresh(there, "the chosen interior", chosenWritten.addSecs(60));
        facts = placement::factsAbout(chosen, chosenWritten, there);
        EXPECT_EQ(facts.bytes, Bytes::NotCompared);
    }
    EXPECT_GE(places, 1);
}

} // namespace
