// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/errormessage.h"
#include "core/apperror.h"
#include "launch/filecopy.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(2024);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// Every entry below root, hidden ones included, so that a forgotten
// temporary file shows.
QStringList everything(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

class FileCopy : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    const QByteArray m_chosen = "the chosen interior";
    const QByteArray m_old = "an older interior, longer than the chosen one";
};

} // namespace

TEST_F(FileCopy, CreatesTheTarget)
{
    writeFile(path("a.dif"), m_chosen);
    copyFileReplacing(path("a.dif"), path("b.dif"));

    EXPECT_EQ(readFile(path("b.dif")), m_chosen);
    EXPECT_EQ(readFile(path("a.dif")), m_chosen);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
}

TEST_F(FileCopy, ReplacesALongerOlderFile)
{
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);

    copyFileReplacing(path("a.dif"), path("b.dif"));

    EXPECT_EQ(readFile(path("b.dif")), m_chosen);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
}

TEST_F(FileCopy, CopiesAFileOfSeveralBlocksByteForByte)
{
    const QByteArray big = randomBytes(3 * 1024 * 1024 + 512 * 1024 + 17);
    writeFile(path("big.dif"), big);
    writeFile(path("copy.dif"), m_old);

    copyFileReplacing(path("big.dif"), path("copy.dif"));

    EXPECT_TRUE(readFile(path("copy.dif")) == big);
}

// The placement compares last-write times: a copy stamped with the moment
// of copying would look newer than its unchanged source at the next test.
TEST_F(FileCopy, KeepsTheSourcesLastWriteTime)
{
    const QDateTime longAgo(QDate(2005, 5, 5), QTime(5, 5, 3, 250));
    for (const bool targetThere : {false, true}) {
        SCOPED_TRACE(targetThere ? "replacing a newer file" : "into an empty place");
        QFile::remove(path("b.dif"));
        if (targetThere)
            writeFile(path("b.dif"), m_old);
        writeFile(path("a.dif"), m_chosen);
        QFile source(path("a.dif"));
        ASSERT_TRUE(source.open(QIODevice::ReadWrite));
        ASSERT_TRUE(source.setFileTime(longAgo, QFileDevice::FileModificationTime));
        source.close();

        copyFileReplacing(path("a.dif"), path("b.dif"));

        EXPECT_EQ(readFile(path("b.dif")), m_chosen);
        EXPECT_EQ(QFileInfo(path("b.dif")).lastModified(), longAgo);
        EXPECT_EQ(QFileInfo(path("a.dif")).lastModified(), longAgo);
    }
}

struct CopyFailure {
    const char* name;
    const char* source; // relative to the test folder
    const char* target;
    std::function<void(const QString& root)> prepare;
    bool sourceInMessage; // else the target
    bool openError;       // else "Unable to create file"
};

class FileCopyFailure : public testing::TestWithParam<CopyFailure> {};

TEST_P(FileCopyFailure, ChangesNothing)
{
    const CopyFailure& c = GetParam();
    QTemporaryDir dir;
    const QString source = dir.filePath(c.source);
    const QString target = dir.filePath(c.target);
    writeFile(dir.filePath("chosen.dif"), "chosen");
    writeFile(dir.filePath("old.dif"), "old");
    if (c.prepare)
        c.prepare(dir.path());
    const QStringList before = everything(dir.path());

    const QString named = c.sourceInMessage ? source : target;
    EXPECT_EQ(messageOf([&] { copyFileReplacing(source, target); }),
              c.openError ? errors::unableToOpenFile(named) : errors::unableToCreateFile(named));

    EXPECT_EQ(everything(dir.path()), before);
    EXPECT_EQ(readFile(dir.filePath("chosen.dif")), "chosen");
    EXPECT_EQ(readFile(dir.filePath("old.dif")), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileCopyFailure,
    testing::Values(
        CopyFailure{"SourceMissing", "gone.dif", "old.dif", nullptr, true, true},
        CopyFailure{"SourceIsAFolder", "folder.dif", "old.dif",
                    [](const QString& root) { QDir(root).mkdir("folder.dif"); }, true, true},
        CopyFailure{"SourceMissingAndTargetFolderMissing", "gone.dif", "missing/x.dif", nullptr,
                    true, true},
        CopyFailure{"TargetFolderMissing", "chosen.dif", "missing/x.dif", nullptr, false, false},
        CopyFailure{"FolderInTheWay", "chosen.dif", "taken.dif",
                    [](const QString& root) { QDir(root).mkpath("taken.dif/inside"); }, false,
                    false},
        CopyFailure{"TargetEndsInADelimiter", "chosen.dif", "sub/",
                    [](const QString& root) { QDir(root).mkdir("sub"); }, false, false}),
    [](const testing::TestParamInfo<CopyFailure>& info) { return std::string(info.param.name); });

struct Spelling {
    const char* name;
    const char* target; // the same file as "interiors/castle.dif"
};

class FileCopySameFile : public testing::TestWithParam<Spelling> {};

TEST_P(FileCopySameFile, SurvivesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("interiors"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("other"));
#ifndef Q_OS_WIN
    ASSERT_TRUE(QFile::link(dir.filePath("interiors"), dir.filePath("linked")));
#endif
    const QByteArray content = randomBytes(1536 * 1024);
    writeFile(dir.filePath("interiors/castle.dif"), content);

    copyFileReplacing(dir.filePath("interiors/castle.dif"), dir.filePath(GetParam().target));

    EXPECT_TRUE(readFile(dir.filePath("interiors/castle.dif")) == content);
    EXPECT_EQ(everything(dir.filePath("interiors")), QStringList{"castle.dif"});
}

std::vector<Spelling> spellings()
{
    std::vector<Spelling> rows{{"Identical", "interiors/castle.dif"},
                               {"DotFolder", "interiors/./castle.dif"},
                               {"DotDot", "other/../interiors/castle.dif"},
                               {"DoubledDelimiter", "interiors//castle.dif"}};
#ifndef Q_OS_WIN
    rows.push_back({"LinkedFolder", "linked/castle.dif"}); // a symbolic link to interiors
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Spellings, FileCopySameFile, testing::ValuesIn(spellings()),
                         [](const testing::TestParamInfo<Spelling>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileCopy, ReadOnlyTargetFollowsTheSystemsDeleteRule)
{
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);
    ASSERT_TRUE(QFile::setPermissions(
        path("b.dif"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
#ifdef Q_OS_WIN
    // Deleting a read-only file fails there, so the file stays.
    EXPECT_EQ(messageOf([&] { copyFileReplacing(path("a.dif"), path("b.dif")); }),
              errors::unableToCreateFile(path("b.dif")));
    EXPECT_EQ(readFile(path("b.dif")), m_old);
#else
    copyFileReplacing(path("a.dif"), path("b.dif"));
    EXPECT_EQ(readFile(path("b.dif")), m_chosen);
    // A new file, as if the old one had been deleted: not read-only.
    EXPECT_TRUE(QFileInfo(path("b.dif")).permissions() & QFileDevice::WriteOwner);
#endif
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
}

#ifdef Q_OS_LINUX
TEST_F(FileCopy, SourceThatFailsMidReadLeavesTheTarget)
{
    // Opens for reading, then fails on the first read (nothing is mapped at
    // address 0), as an unreadable sector would; root too.
    const QString source = QStringLiteral("/proc/self/mem");
    writeFile(path("b.dif"), m_old);

    EXPECT_EQ(messageOf([&] { copyFileReplacing(source, path("b.dif")); }),
              errors::unableToOpenFile(source));
    EXPECT_EQ(readFile(path("b.dif")), m_old);
    EXPECT_EQ(everything(m_dir.path()), QStringList{"b.dif"});
}
#endif

#ifndef Q_OS_WIN
TEST_F(FileCopy, ShortWriteLeavesTheTarget)
{
    // A file size limit makes writes past it fail as a full disk would,
    // for root as well.
    writeFile(path("big.dif"), randomBytes(3 * 1024 * 1024));
    writeFile(path("b.dif"), m_old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const QString message = messageOf([&] { copyFileReplacing(path("big.dif"), path("b.dif")); });

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_EQ(message, errors::unableToWriteToFile(path("b.dif")));
    EXPECT_EQ(readFile(path("b.dif")), m_old);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"b.dif", "big.dif"}));
}
#endif

#ifndef Q_OS_WIN
namespace {

// A symbolic link at the target stays a link: the copy lands in the file at
// the end of its links, through a temporary file in that file's folder.
struct LinkedTarget {
    const char* name;
    // Makes "game/castle.dif" a link (or a chain of links) that ends at
    // "levels/real.dif", which may or may not exist yet.
    std::function<void(const QString& root)> link;
    bool realExists;
};

class FileCopyLinkedTarget : public testing::TestWithParam<LinkedTarget> {};

TEST_P(FileCopyLinkedTarget, WritesTheFileTheLinkPointsTo)
{
    const LinkedTarget& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("game"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("levels"));
    writeFile(dir.filePath("chosen.dif"), "the chosen interior");
    if (c.realExists)
        writeFile(dir.filePath("levels/real.dif"), "an older interior, longer than the chosen");
    c.link(dir.path());

    copyFileReplacing(dir.filePath("chosen.dif"), dir.filePath("game/castle.dif"));

    EXPECT_TRUE(QFileInfo(dir.filePath("game/castle.dif")).isSymbolicLink());
    EXPECT_EQ(readFile(dir.filePath("levels/real.dif")), "the chosen interior");
    EXPECT_EQ(readFile(dir.filePath("chosen.dif")), "the chosen interior");
    // No temporary file left, and no plain file put where a link was.
    QStringList expected{"chosen.dif", "game", "game/castle.dif", "levels", "levels/real.dif"};
    if (QFileInfo::exists(dir.filePath("game/hop.dif")))
        expected << "game/hop.dif";
    expected.sort();
    EXPECT_EQ(everything(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, FileCopyLinkedTarget,
    testing::Values(LinkedTarget{"Absolute",
                                 [](const QString& root) {
                                     QFile::link(root + "/levels/real.dif",
                                                 root + "/game/castle.dif");
                                 },
                                 true},
                    LinkedTarget{"Relative",
                                 [](const QString& root) {
                                     QFile::link("../levels/real.dif", root + "/game/castle.dif");
                                 },
                                 true},
                    LinkedTarget{"Chain",
                                 [](const QString& root) {
                                     QFile::link("hop.dif", root + "/game/castle.dif");
                                     QFile::link("../levels/real.dif", root + "/game/hop.dif");
                                 },
                                 true},
                    LinkedTarget{"Dangling",
                                 [](const QString& root) {
                                     QFile::link("../levels/real.dif", root + "/game/castle.dif");
                                 },
                                 false}),
    [](const testing::TestParamInfo<LinkedTarget>& info) { return std::string(info.param.name); });

TEST(FileCopyLinkLoop, FailsAsACreateAndChangesNothing)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("chosen.dif"), "chosen");
    ASSERT_TRUE(QFile::link("b.dif", dir.filePath("a.dif")));
    ASSERT_TRUE(QFile::link("a.dif", dir.filePath("b.dif")));
    const QStringList before = everything(dir.path());

    EXPECT_EQ(
        messageOf([&] { copyFileReplacing(dir.filePath("chosen.dif"), dir.filePath("a.dif")); }),
        errors::unableToCreateFile(dir.filePath("a.dif")));
    EXPECT_EQ(everything(dir.path()), before);
}

} // namespace
#endif
