// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/errormessage.h"
#include "../common/filesizelimit.h"
#include "../common/permissions.h"
#include "core/apperror.h"
#include "launch/filecopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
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

void setWritten(const QString& path, const QDateTime& written)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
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
    writeFile(path("big.dif"), randomBytes(3 * 1024 * 1024));
    writeFile(path("b.dif"), m_old);
    QString message;
    {
        FileSizeLimit limit(1024 * 1024);
        ASSERT_TRUE(limit.set());
        message = messageOf([&] { copyFileReplacing(path("big.dif"), path("b.dif")); });
    }
    EXPECT_EQ(message, errors::unableToWriteToFile(path("b.dif")));
    EXPECT_EQ(readFile(path("b.dif")), m_old);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"b.dif", "big.dif"}));
}
#endif

namespace {

// A copy that fails, whatever was at the target and whichever way the bytes
// travel, changes nothing: the target keeps its bytes and time, the folder
// its entries, and what runs before the replacement (setting a newer copy
// aside) never runs.
enum class Fault { SourceMissing, SourceUnreadable, SizeLimitSmall, SizeLimitLarge };
enum class AtTarget { Nothing, OlderCopy, NewerCopy };

struct FaultRow {
    std::string name;
    Fault fault;
    AtTarget atTarget;
    CopyRoute route;
};

std::vector<FaultRow> faultRows()
{
    const std::pair<const char*, Fault> faults[] = {
        {"SourceMissing", Fault::SourceMissing},
        {"SourceUnreadable", Fault::SourceUnreadable},
        // Below the first buffered block, and within the copy.
        {"SizeLimitSmall", Fault::SizeLimitSmall},
        {"SizeLimitLarge", Fault::SizeLimitLarge},
    };
    const std::pair<const char*, AtTarget> targets[] = {{"Nothing", AtTarget::Nothing},
                                                        {"OlderCopy", AtTarget::OlderCopy},
                                                        {"NewerCopy", AtTarget::NewerCopy}};
    const std::pair<const char*, CopyRoute> routes[] = {{"Kernel", CopyRoute::Kernel},
                                                        {"Buffered", CopyRoute::Buffered}};
    std::vector<FaultRow> rows;
    for (const auto& [faultName, fault] : faults)
        for (const auto& [targetName, atTarget] : targets)
            for (const auto& [routeName, route] : routes)
                rows.push_back({std::string(faultName) + "_" + targetName + "_" + routeName, fault,
                                atTarget, route});
    return rows;
}

class FileCopyFault : public testing::TestWithParam<FaultRow> {};

TEST_P(FileCopyFault, ChangesNothing)
{
    const FaultRow& row = GetParam();
#ifdef Q_OS_WIN
    if (row.fault == Fault::SizeLimitSmall || row.fault == Fault::SizeLimitLarge) {
        GTEST_SKIP() << "Windows has no file-size limit for a process";
    }
#endif
    if (row.fault == Fault::SourceUnreadable) {
        SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    }
    QTemporaryDir dir;
    const QString source = dir.filePath("chosen.dif");
    const QString target = dir.filePath("castle.dif");
    const QDateTime chosenWritten(QDate(2024, 5, 6), QTime(10, 20, 30));
    const QByteArray copyBytes = "the copy in the game's folder";
    writeFile(source, randomBytes(3 * 1024 * 1024));
    setWritten(source, chosenWritten);
    if (row.atTarget != AtTarget::Nothing) {
        writeFile(target, copyBytes);
        setWritten(target, chosenWritten.addSecs(row.atTarget == AtTarget::NewerCopy ? 60 : -60));
    }
    if (row.fault == Fault::SourceMissing)
        QFile::remove(source);
    if (row.fault == Fault::SourceUnreadable) {
        ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::WriteOwner));
    }
    const QStringList before = everything(dir.path());
    const QByteArray bytesBefore = readFile(target);
    const QDateTime writtenBefore = QFileInfo(target).lastModified();

    bool ranBeforeReplace = false;
    QString message;
    {
#ifndef Q_OS_WIN
        std::optional<FileSizeLimit> limit;
        if (row.fault == Fault::SizeLimitSmall || row.fault == Fault::SizeLimitLarge) {
            limit.emplace(row.fault == Fault::SizeLimitSmall ? 16 : 1024 * 1024 + 5);
            ASSERT_TRUE(limit->set());
        }
#endif
        message = messageOf([&] {
            copyFileReplacing(
                source, target, [&](const QDateTime&) { ranBeforeReplace = true; }, row.route);
        });
    }

    const bool sourceFails =
        row.fault == Fault::SourceMissing || row.fault == Fault::SourceUnreadable;
    EXPECT_EQ(message,
              sourceFails ? errors::unableToOpenFile(source) : errors::unableToWriteToFile(target));
    EXPECT_FALSE(ranBeforeReplace);
    EXPECT_EQ(everything(dir.path()), before);
    EXPECT_EQ(readFile(target), row.atTarget == AtTarget::Nothing ? "<unreadable>" : copyBytes);
    EXPECT_EQ(readFile(target), bytesBefore);
    EXPECT_EQ(QFileInfo(target).lastModified(), writtenBefore);
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

INSTANTIATE_TEST_SUITE_P(Rows, FileCopyFault, testing::ValuesIn(faultRows()),
                         [](const testing::TestParamInfo<FaultRow>& info) {
                             return info.param.name;
                         });

} // namespace

// Both ways of moving the bytes give the same file, and what runs before the
// replacement sees the complete copy and the source's time, while the
// target is still the old one.
TEST_F(FileCopy, RunsBeforeReplaceOnceTheCopyIsComplete)
{
    const QByteArray big = randomBytes(2 * 1024 * 1024 + 3);
    const QDateTime written(QDate(2023, 3, 4), QTime(5, 6, 8));
    for (const CopyRoute route : {CopyRoute::Kernel, CopyRoute::Buffered}) {
        SCOPED_TRACE(route == CopyRoute::Kernel ? "kernel" : "buffered");
        writeFile(path("a.dif"), big);
        setWritten(path("a.dif"), written);
        writeFile(path("b.dif"), m_old);
        QDateTime given;
        QByteArray targetThen;
        copyFileReplacing(
            path("a.dif"), path("b.dif"),
            [&](const QDateTime& sourceWritten) {
                given = sourceWritten;
                targetThen = readFile(path("b.dif"));
            },
            route);
        EXPECT_EQ(given, written);
        EXPECT_EQ(targetThen, m_old);
        EXPECT_TRUE(readFile(path("b.dif")) == big);
        EXPECT_EQ(QFileInfo(path("b.dif")).lastModified(), written);
        EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
    }
}

// An error raised before the replacement (a newer copy that cannot be set
// aside) leaves the target and takes the complete copy away.
TEST_F(FileCopy, ErrorBeforeReplaceLeavesTheTarget)
{
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);
    EXPECT_EQ(messageOf([&] {
                  copyFileReplacing(path("a.dif"), path("b.dif"), [&](const QDateTime&) {
                      throw AppError(errors::unableToCreateFile(path("b.dif")));
                  });
              }),
              errors::unableToCreateFile(path("b.dif")));
    EXPECT_EQ(readFile(path("b.dif")), m_old);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
}

// What a writer killed earlier left of the target goes with the next copy
// to it; a temporary file that a writer at work holds, and files that only
// look alike, stay.
TEST_F(FileCopy, NextCopyRemovesStaleTemporaries)
{
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);
    const QStringList stale{".b.dif.1x2y3z.tmp", ".b.dif.0.tmp"};
    const QStringList alike{".b.dif.UPPER.tmp", ".c.dif.1x2y3z.tmp", "b.dif.1x2y3z.tmp",
                            ".b.dif.1x2y3z.tmp.bak"};
    for (const QString& name : stale + alike)
        writeFile(path(name), "left over");
#ifdef Q_OS_WIN
    // An open file cannot be deleted.
    const QString held = ".b.dif.held.tmp";
    writeFile(path(held), "in use");
    QFile holder(path(held));
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
#else
    const QString held = ".b.dif.held.tmp";
    writeFile(path(held), "in use");
    const int holder = ::open(QFile::encodeName(path(held)).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
#endif

    copyFileReplacing(path("a.dif"), path("b.dif"));

#ifndef Q_OS_WIN
    ::close(holder);
#endif
    EXPECT_EQ(readFile(path("b.dif")), m_chosen);
    QStringList expected = QStringList{"a.dif", "b.dif", held} + alike;
    expected.sort();
    EXPECT_EQ(everything(m_dir.path()), expected);
}

#ifdef Q_OS_LINUX
namespace {

bool unnamedFilesIn(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// Where the file system has unnamed files, the copy has no name in the
// folder until it is complete: a kill before that leaves nothing.
TEST_F(FileCopy, CopyHasNoNameUntilComplete)
{
    if (!unnamedFilesIn(m_dir.path()))
        GTEST_SKIP() << "this file system has no unnamed files (O_TMPFILE)";
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);
    QStringList whileCopying;
    copyFileReplacing(path("a.dif"), path("b.dif"),
                      [&](const QDateTime&) { whileCopying = everything(m_dir.path()); });
    EXPECT_EQ(whileCopying, (QStringList{"a.dif", "b.dif"}));
    EXPECT_EQ(readFile(path("b.dif")), m_chosen);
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

namespace {

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return "<unreadable>";
    return hash.result();
}

// Starts a copy in a process of its own and returns once it is about to
// copy.
bool startCopy(QProcess& process, const QString& source, const QString& target, CopyRoute route)
{
    process.start(
        QStringLiteral(COPYVICTIM_PATH),
        {QDir::toNativeSeparators(source), QDir::toNativeSeparators(target),
         route == CopyRoute::Buffered ? QStringLiteral("buffered") : QStringLiteral("kernel")});
    return process.waitForStarted(30000) && process.waitForReadyRead(30000);
}

} // namespace

// A kill at any moment of a copy leaves the old file or the new one whole,
// and the next copy leaves no temporary file. The size can be raised for a
// run by hand (INTERIORTEST_KILL_COPY_MIB=1024).
TEST(FileCopyKill, LeavesOldOrNewWholeAndNoLitterAfterTheNextCopy)
{
    const qsizetype mib = qEnvironmentVariableIntValue("INTERIORTEST_KILL_COPY_MIB") > 0
                              ? qEnvironmentVariableIntValue("INTERIORTEST_KILL_COPY_MIB")
                              : 16;
    const int kills = 10;
    QTemporaryDir dir;
    const QString source = dir.filePath("chosen.dif");
    const QString target = dir.filePath("castle.dif");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block = randomBytes(1024 * 1024);
        for (qsizetype i = 0; i < mib; ++i) {
            QByteArray numbered = block;
            numbered[0] = char(i); // no two blocks alike
            ASSERT_EQ(file.write(numbered), numbered.size());
        }
    }
    const QByteArray oldBytes = "the old interior";
    const qint64 newSize = mib * 1024 * 1024;
    const QByteArray newHash = hashOf(source);

    // How long a copy takes here from the moment it says it begins, to
    // kill within it.
    qint64 copyMicros = 0;
    {
        QProcess timed;
        ASSERT_TRUE(startCopy(timed, source, dir.filePath("timing.dif"), CopyRoute::Kernel));
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(timed.waitForFinished(600000));
        copyMicros = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);
        ASSERT_EQ(timed.exitCode(), 0);
        QFile::remove(dir.filePath("timing.dif"));
    }

    // Every other copy goes through the buffer, the others through the
    // kernel (where there is one to ask); the moments are random within one
    // copy's time and a fifth.
    QRandomGenerator random(22);
    int sawOld = 0;
    int sawNew = 0;
    int leftTemporary = 0; // before the next copy: none where unnamed or deleted on close
    for (int i = 0; i < kills; ++i) {
        const CopyRoute route = i % 2 ? CopyRoute::Buffered : CopyRoute::Kernel;
        writeFile(target, oldBytes);
        QProcess victim;
        ASSERT_TRUE(startCopy(victim, source, target, route));
        QThread::usleep(random.bounded(copyMicros * 6 / 5));
        victim.kill();
        ASSERT_TRUE(victim.waitForFinished(30000));
        const QFileInfo info(target);
        if (info.size() == oldBytes.size()) {
            EXPECT_EQ(readFile(target), oldBytes) << "kill " << i;
            ++sawOld;
        } else {
            EXPECT_EQ(info.size(), newSize) << "kill " << i;
            EXPECT_EQ(hashOf(target), newHash) << "kill " << i;
            ++sawNew;
        }
        if (everything(dir.path()).size() > 2)
            ++leftTemporary;
        // The next copy leaves nothing of the killed one behind.
        copyFileReplacing(source, target, {}, route);
        EXPECT_EQ(everything(dir.path()), (QStringList{"castle.dif", "chosen.dif"}))
            << "kill " << i;
        EXPECT_EQ(hashOf(target), newHash);
    }
    std::cout << "[          ] " << kills << " kills of a " << mib << " MiB copy: " << sawOld
              << " left the old file, " << sawNew << " the new one; " << leftTemporary
              << " left a temporary file until the next copy" << std::endl;
}
