// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/errormessage.h"
#include "../common/filesizelimit.h"
#include "../common/folderfiles.h"
#include "../common/mounts.h"
#include "../common/permissions.h"
#include "core/apperror.h"
#include "core/tempfile.h"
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
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file's bytes, "<unreadable>" where it cannot be read (folderfiles.h).
const auto readFile = fileBytes;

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

// The write as on a file system without unnamed temporary files, or
// without hard links, for as long as it lives; a step hook
// that runs an action once a named step is done.
class WriteSwitches {
public:
    WriteSwitches(bool namedOnly, bool noLinks)
    {
        tempfile::hooks::setNamedOnly(namedOnly);
        tempfile::hooks::setNoHardLinks(noLinks);
    }
    void at(const char* step, std::function<void()> action)
    {
        s_step = step;
        s_action = std::move(action);
        tempfile::hooks::setStepHook([](const char* reached) {
            if (s_step == reached && s_action)
                std::exchange(s_action, nullptr)();
        });
    }
    ~WriteSwitches()
    {
        tempfile::hooks::setNamedOnly(false);
        tempfile::hooks::setNoHardLinks(false);
        tempfile::hooks::setStepHook(nullptr);
        s_action = nullptr;
    }
    WriteSwitches(const WriteSwitches&) = delete;
    WriteSwitches& operator=(const WriteSwitches&) = delete;

private:
    static inline std::string s_step;
    static inline std::function<void()> s_action;
};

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
enum class Fault {
    SourceMissing,
    SourceUnreadable,
    SizeLimitSmall,
    SizeLimitLarge,
    SizeLimitSmallFile
};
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
        // A file smaller than the write buffer: the limit shows only when the
        // buffer is flushed, which must come before the old file is kept.
        {"SizeLimitSmallFile", Fault::SizeLimitSmallFile},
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
    if (row.fault == Fault::SizeLimitSmall || row.fault == Fault::SizeLimitLarge ||
        row.fault == Fault::SizeLimitSmallFile) {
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
    writeFile(source, randomBytes(row.fault == Fault::SizeLimitSmallFile ? 100 : 3 * 1024 * 1024));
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
        if (row.fault == Fault::SizeLimitSmall || row.fault == Fault::SizeLimitLarge ||
            row.fault == Fault::SizeLimitSmallFile) {
            limit.emplace(row.fault == Fault::SizeLimitLarge ? 1024 * 1024 + 5 : 16);
            ASSERT_TRUE(limit->set());
        }
#endif
        message = messageOf([&] {
            copyFileReplacing(
                source, target,
                [&](const QDateTime&, const QString&) {
                    ranBeforeReplace = true;
                    return true; // as a newer copy is kept
                },
                row.route);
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

// Both ways of moving the bytes give the same file, and the question
// whether to keep the old file comes with the copy complete, the source's
// time and the old file's path, while the target is still the old one.
TEST_F(FileCopy, AsksWhetherToKeepOnceTheCopyIsComplete)
{
    const QByteArray big = randomBytes(2 * 1024 * 1024 + 3);
    const QDateTime written(QDate(2023, 3, 4), QTime(5, 6, 8));
    for (const CopyRoute route : {CopyRoute::Kernel, CopyRoute::Buffered}) {
        SCOPED_TRACE(route == CopyRoute::Kernel ? "kernel" : "buffered");
        writeFile(path("a.dif"), big);
        setWritten(path("a.dif"), written);
        writeFile(path("b.dif"), m_old);
        QDateTime given;
        QString file;
        QByteArray targetThen;
        const QString kept = copyFileReplacing(
            path("a.dif"), path("b.dif"),
            [&](const QDateTime& sourceWritten, const QString& old) {
                given = sourceWritten;
                file = old;
                targetThen = readFile(path("b.dif"));
                return false;
            },
            route);
        EXPECT_EQ(kept, QString());
        EXPECT_EQ(given, written);
        EXPECT_EQ(QFileInfo(file), QFileInfo(path("b.dif")));
        EXPECT_EQ(targetThen, m_old);
        EXPECT_TRUE(readFile(path("b.dif")) == big);
        EXPECT_EQ(QFileInfo(path("b.dif")).lastModified(), written);
        EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
    }
}

// An error raised by the question (a newer copy that cannot be judged)
// leaves the target and takes the complete copy away.
TEST_F(FileCopy, ErrorBeforeReplaceLeavesTheTarget)
{
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);
    EXPECT_EQ(messageOf([&] {
                  copyFileReplacing(path("a.dif"), path("b.dif"),
                                    [&](const QDateTime&, const QString&) -> bool {
                                        throw AppError(errors::unableToCreateFile(path("b.dif")));
                                    });
              }),
              errors::unableToCreateFile(path("b.dif")));
    EXPECT_EQ(readFile(path("b.dif")), m_old);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
}

namespace {

// How the write goes on this file system, or as it would go on one
// without unnamed temporary files or without hard links (a kept file then
// gets its second name as a copy).
struct WriteWay {
    const char* name;
    bool namedOnly;
    bool noLinks;
};

const WriteWay kWriteWays[] = {
    {"unnamed_linked", false, false},
    {"named_linked", true, false},
    {"unnamed_copied_aside", false, true},
    {"named_copied_aside", true, true},
};

} // namespace

// A file that is kept changes places with the new copy: the new copy at
// the target, the old one under the backup name beside it, nothing else.
TEST_F(FileCopy, KeptFileEndsUnderItsBackupName)
{
    for (const WriteWay& way : kWriteWays) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir;
        WriteSwitches switches(way.namedOnly, way.noLinks);
        const QString target = dir.filePath("b.dif");
        writeFile(dir.filePath("a.dif"), m_chosen);
        writeFile(target, m_old);
        const QDateTime oldWritten(QDate(2021, 2, 3), QTime(4, 5, 6));
        setWritten(target, oldWritten);
        const QString kept = copyFileReplacing(
            dir.filePath("a.dif"), target, [](const QDateTime&, const QString&) { return true; });
        EXPECT_EQ(readFile(target), m_chosen);
        // Its second name, linked or copied, keeps its time.
        EXPECT_EQ(QFileInfo(kept).lastModified(), oldWritten);
        EXPECT_TRUE(kept.startsWith(target + u'.') && kept.endsWith(".bak")) << kept.toStdString();
        EXPECT_EQ(readFile(kept), m_old);
        EXPECT_EQ(everything(dir.path()),
                  (QStringList{"a.dif", "b.dif", QFileInfo(kept).fileName()}));
    }
}

// The last rename refused (a folder with a file in it took the target's
// name while the copy was made): the error names the target, and neither a
// temporary file nor a backup is left.
TEST_F(FileCopy, FailedFinalRenameIsAnErrorAndLeavesNoTemporary)
{
    for (const WriteWay& way : kWriteWays) {
        for (const bool oldThere : {false, true}) {
            for (const bool keep : {false, true}) {
                SCOPED_TRACE(std::string(way.name) + (oldThere ? " old there" : " nothing there") +
                             (keep ? " kept" : ""));
                QTemporaryDir dir;
                WriteSwitches switches(way.namedOnly, way.noLinks);
                const QString target = dir.filePath("b.dif");
                writeFile(dir.filePath("a.dif"), m_chosen);
                if (oldThere)
                    writeFile(target, m_old);
                switches.at("synced", [&] {
                    QFile::remove(target);
                    ASSERT_TRUE(QDir().mkpath(target + "/inside"));
                    writeFile(target + "/inside/file", "in the way");
                });
                EXPECT_EQ(messageOf([&] {
                              copyFileReplacing(
                                  dir.filePath("a.dif"), target,
                                  [&](const QDateTime&, const QString&) { return keep; });
                          }),
                          errors::unableToCreateFile(target));
                EXPECT_EQ(everything(dir.path()),
                          (QStringList{"a.dif", "b.dif", "b.dif/inside", "b.dif/inside/file"}));
            }
        }
    }
}

#ifndef Q_OS_WIN
// The new copy's permissions are those of any new file in that folder:
// 0666 less the umask, whoever made the temporary file.
TEST_F(FileCopy, NewCopyHasTheModeOfAPlainNewFile)
{
    for (const WriteWay& way : kWriteWays) {
        for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
            SCOPED_TRACE(std::string(way.name) + " umask " + std::to_string(mask));
            QTemporaryDir dir;
            WriteSwitches switches(way.namedOnly, way.noLinks);
            const mode_t before = ::umask(mask);
            writeFile(dir.filePath("plain.dif"), "a plain new file");
            writeFile(dir.filePath("a.dif"), m_chosen);
            copyFileReplacing(dir.filePath("a.dif"), dir.filePath("b.dif"));
            ::umask(before);
            struct stat plain {};
            struct stat copy {};
            ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("plain.dif")).constData(), &plain), 0);
            ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("b.dif")).constData(), &copy), 0);
            EXPECT_EQ(copy.st_mode & 07777, plain.st_mode & 07777);
            EXPECT_EQ(copy.st_mode & 07777, 0666 & ~mask);
        }
    }
}

// A writer's named temporary file is locked while it is written: another
// writer's clean-up, run in the middle, leaves it, and the copy completes.
TEST_F(FileCopy, LiveWritersNamedTemporaryIsNotStale)
{
    WriteSwitches switches(true, false);
    writeFile(path("a.dif"), m_chosen);
    writeFile(path("b.dif"), m_old);
    QStringList during;
    switches.at("named", [&] {
        tempfile::removeStale(m_dir.path(), "b.dif");
        during = everything(m_dir.path());
    });
    copyFileReplacing(path("a.dif"), path("b.dif"));
    EXPECT_EQ(during.size(), 3) << during.join(' ').toStdString();
    EXPECT_EQ(readFile(path("b.dif")), m_chosen);
    EXPECT_EQ(everything(m_dir.path()), (QStringList{"a.dif", "b.dif"}));
}
#endif

// What writers killed earlier left goes with the next copy into that
// folder, whichever interior it was for; a temporary file that a writer at
// work holds, and files that only look alike, stay.
TEST_F(FileCopy, NextCopyRemovesStaleTemporaries)
{
    for (const bool namedOnly : {false, true}) {
        SCOPED_TRACE(namedOnly ? "named temporary files" : "this file system's");
        QTemporaryDir dir;
        WriteSwitches switches(namedOnly, false);
        const auto at = [&](const QString& name) { return dir.filePath(name); };
        writeFile(at("a.dif"), m_chosen);
        writeFile(at("b.dif"), m_old);
        const QStringList stale{".b.dif.1x2y3z.tmp", ".b.dif.0.tmp", ".c.dif.1x2y3z.tmp",
                                ".castle keep.dif.zzzzzzz.tmp"};
        const QStringList alike{".b.dif.UPPER.tmp",  "b.dif.1x2y3z.tmp",    ".b.dif.1x2y3z.tmp.bak",
                                ".c.ini.1x2y3z.tmp", ".b.dif.12345678.tmp", ".dif.1x2y3z.tmp"};
        for (const QString& name : stale + alike)
            writeFile(at(name), "left over");
        const QString held = ".c.dif.held.tmp";
        writeFile(at(held), "in use");
#ifdef Q_OS_WIN
        // An open file cannot be deleted.
        QFile holder(at(held));
        ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
#else
        const int holder = ::open(QFile::encodeName(at(held)).constData(), O_RDONLY);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
#endif

        copyFileReplacing(at("a.dif"), at("b.dif"));

#ifndef Q_OS_WIN
        ::close(holder);
#endif
        EXPECT_EQ(readFile(at("b.dif")), m_chosen);
        QStringList expected = QStringList{"a.dif", "b.dif", held} + alike;
        expected.sort();
        EXPECT_EQ(everything(dir.path()), expected);
    }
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
    copyFileReplacing(path("a.dif"), path("b.dif"), [&](const QDateTime&, const QString&) {
        whileCopying = everything(m_dir.path());
        return false;
    });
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

namespace {

// A fresh folder for one row: in the temporary folder, or on the mount.
std::unique_ptr<QTemporaryDir> rowFolder(const char* place)
{
    const QString mount = mountFolder(place);
    return mount.isEmpty() ? std::make_unique<QTemporaryDir>()
                           : std::make_unique<QTemporaryDir>(mount + QStringLiteral("/row-XXXXXX"));
}

struct StepKill {
    std::string name;
    bool keep; // the old file is kept beside the new one
    WriteWay way;
    const char* step;
    const char* place; // "" (the temporary folder), "fat" or "exfat"
};

std::vector<StepKill> stepKills()
{
    std::vector<StepKill> rows;
    const auto add = [&](const WriteWay& way, const char* place) {
        for (const bool keep : {false, true}) {
#ifdef Q_OS_WIN
            std::vector<const char*> steps{"synced"};
#else
            std::vector<const char*> steps{"synced", "named"};
#endif
            if (keep)
                steps.push_back("kept-named");
            steps.push_back("renamed");
            for (const char* step : steps) {
                std::string name = std::string(*place ? place : "") + (*place ? "_" : "") +
                                   way.name + (keep ? "_kept_" : "_") + step;
                std::replace(name.begin(), name.end(), '-', '_');
                rows.push_back({name, keep, way, step, place});
            }
        }
    };
    for (const WriteWay& way : kWriteWays) {
#ifdef Q_OS_WIN
        if (way.namedOnly)
            continue; // Windows's temporary files always have a name
#endif
        add(way, "");
    }
#ifndef Q_OS_WIN
    // On the real file systems, as they are: no unnamed files, no links.
    add(kWriteWays[0], "fat");
    add(kWriteWays[0], "exfat");
#endif
    return rows;
}

QStringList backupsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("castle.dif.*.bak")}, QDir::Files);
}

void PrintTo(const StepKill& row, std::ostream* out)
{
    *out << row.name;
}

class FileCopyStepKill : public testing::TestWithParam<StepKill> {};

// A kill between any two steps of the write leaves the interior's name on
// the old file or the new one, whole, never loses a file that is kept,
// never leaves a backup that holds the new bytes (a backup only ever holds
// a file the user had), and the next copy leaves no temporary file.
TEST_P(FileCopyStepKill, LeavesOldOrNewAndTheKeptFile)
{
    const StepKill& row = GetParam();
    if (*row.place && mountFolder(row.place).isEmpty())
        GTEST_SKIP() << "no " << row.place << " mount (INTERIORTEST_TEST_"
                     << (std::string(row.place) == "fat" ? "FAT" : "EXFAT")
                     << " is not set: FUSE, its driver or the fixture is missing)";
    const std::unique_ptr<QTemporaryDir> dir = rowFolder(row.place);
    ASSERT_TRUE(dir->isValid());
    const QString source = dir->filePath("chosen.dif");
    const QString target = dir->filePath("castle.dif");
    const QByteArray newBytes = randomBytes(64 * 1024 + 5);
    const QByteArray oldBytes = "the old interior, edited in the game's folder";
    writeFile(source, newBytes);
    writeFile(target, oldBytes);

    QStringList arguments{QDir::toNativeSeparators(source), QDir::toNativeSeparators(target),
                          QStringLiteral("buffered"),
                          QStringLiteral("die-at=") + QString::fromLatin1(row.step)};
    if (row.keep)
        arguments << QStringLiteral("keep");
    if (row.way.namedOnly)
        arguments << QStringLiteral("named");
    if (row.way.noLinks)
        arguments << QStringLiteral("nolinks");
    QProcess victim;
    victim.start(QStringLiteral(COPYVICTIM_PATH), arguments);
    ASSERT_TRUE(victim.waitForFinished(60000));
    ASSERT_TRUE(victim.readAllStandardOutput().contains(QByteArray("dying at ") + row.step))
        << "the write never reached that step";

    const QByteArray now = readFile(target);
    EXPECT_TRUE(now == oldBytes || now == newBytes) << now.left(60).toStdString();
    for (const QString& backup : backupsIn(dir->path()))
        EXPECT_TRUE(readFile(dir->filePath(backup)) == oldBytes)
            << backup.toStdString() << " holds other bytes than the old file's";
    if (row.keep) {
        bool oldSomewhere = now == oldBytes;
        for (const QString& backup : backupsIn(dir->path()))
            oldSomewhere = oldSomewhere || readFile(dir->filePath(backup)) == oldBytes;
        EXPECT_TRUE(oldSomewhere) << everything(dir->path()).join(' ').toStdString();
    }

    // The next press, as the user makes it.
    {
        WriteSwitches switches(row.way.namedOnly, row.way.noLinks);
        copyFileReplacing(source, target, [&](const QDateTime&, const QString& old) {
            return row.keep && readFile(old) == oldBytes;
        });
    }
    EXPECT_TRUE(readFile(target) == newBytes);
    const QStringList backups = backupsIn(dir->path());
    QStringList expected = QStringList({"castle.dif", "chosen.dif"}) + backups;
    expected.sort();
    EXPECT_EQ(everything(dir->path()), expected);
    if (row.keep) {
        ASSERT_FALSE(backups.isEmpty());
        for (const QString& backup : backups)
            EXPECT_TRUE(readFile(dir->filePath(backup)) == oldBytes) << backup.toStdString();
        // A second name that the kill left, another name of the old file,
        // went before the next press made its own.
        if (!row.way.noLinks && !*row.place) {
            EXPECT_EQ(backups.size(), 1) << backups.join(' ').toStdString();
        }
    } else {
        EXPECT_TRUE(backups.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FileCopyStepKill, testing::ValuesIn(stepKills()),
                         [](const testing::TestParamInfo<StepKill>& info) {
                             return info.param.name;
                         });

// The rename over the old file refused once the old file has its second
// name (a folder took the target's place in that moment): the second name
// this write made goes again ("kept-unnamed"), the old file is where it
// was moved, and nothing else is left.
TEST(FileCopySecondName, RemovedAgainWhenTheRenameFails)
{
    for (const WriteWay& way : kWriteWays) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir;
        WriteSwitches switches(way.namedOnly, way.noLinks);
        const QString target = dir.filePath("b.dif");
        writeFile(dir.filePath("a.dif"), "the chosen interior");
        writeFile(target, "the old interior");
        switches.at("kept-named", [&] {
            ASSERT_TRUE(QFile::rename(target, dir.filePath("moved.dif")));
            ASSERT_TRUE(QDir().mkpath(target + "/inside"));
            writeFile(target + "/inside/file", "in the way");
        });
        const auto copy = [&] {
            copyFileReplacing(dir.filePath("a.dif"), target,
                              [&](const QDateTime&, const QString&) { return true; });
        };
        EXPECT_EQ(messageOf(copy), errors::unableToCreateFile(target));
        EXPECT_EQ(readFile(dir.filePath("moved.dif")), "the old interior");
        EXPECT_EQ(everything(dir.path()), (QStringList{"a.dif", "b.dif", "b.dif/inside",
                                                       "b.dif/inside/file", "moved.dif"}));
    }
}

// The copy keeps the chosen file's last-write time on the real FAT and
// exFAT file systems too, whose FUSE drivers drop a change of the write
// time alone. The time lies on a two-second step, which both keep.
TEST(FileCopyOnMounts, KeepsTheSourcesLastWriteTime)
{
    const std::vector<MountFolder> mounts = mountFolders();
    if (mounts.empty())
        GTEST_SKIP() << kNoMountsReason;
    for (const MountFolder& mount : mounts) {
        SCOPED_TRACE(mount.name);
        QTemporaryDir local;
        QTemporaryDir there(mount.path + QStringLiteral("/time-XXXXXX"));
        ASSERT_TRUE(there.isValid());
        const QDateTime longAgo(QDate(2005, 5, 5), QTime(5, 5, 4));
        writeFile(local.filePath("a.dif"), "the chosen interior");
        QFile source(local.filePath("a.dif"));
        ASSERT_TRUE(source.open(QIODevice::ReadWrite));
        ASSERT_TRUE(source.setFileTime(longAgo, QFileDevice::FileModificationTime));
        source.close();
        for (const bool targetThere : {false, true}) {
            SCOPED_TRACE(targetThere ? "replacing" : "into an empty place");
            copyFileReplacing(local.filePath("a.dif"), there.filePath("b.dif"));
            EXPECT_EQ(readFile(there.filePath("b.dif")), "the chosen interior");
            EXPECT_EQ(QFileInfo(there.filePath("b.dif")).lastModified(), longAgo);
        }
    }
}

} // namespace

#ifndef Q_OS_WIN
// The old file copied aside, on a file system without links (or with the
// switch that refuses them as those do), runs out of room: a size limit
// between the new copy's size and the old file's. The error is raised, the
// old bytes stay at the name, and neither a backup nor a temporary file is
// left.
TEST(FileCopySecondName, CopyAsideOutOfRoomChangesNothing)
{
    const QByteArray oldBytes = randomBytes(3 * 1024 * 1024);
    for (const char* place : {"", "fat", "exfat"}) {
        if (*place && mountFolder(place).isEmpty())
            continue;
        SCOPED_TRACE(*place ? place : "temporary folder, links refused");
        const std::unique_ptr<QTemporaryDir> dir = rowFolder(place);
        ASSERT_TRUE(dir->isValid());
        WriteSwitches switches(false, !*place);
        const QString target = dir->filePath("castle.dif");
        writeFile(dir->filePath("chosen.dif"), "the chosen interior");
        writeFile(target, oldBytes);
        const QStringList before = everything(dir->path());
        QString message;
        {
            FileSizeLimit limit(1024 * 1024);
            ASSERT_TRUE(limit.set());
            message = messageOf([&] {
                copyFileReplacing(dir->filePath("chosen.dif"), target,
                                  [](const QDateTime&, const QString&) { return true; });
            });
        }
        EXPECT_EQ(message, errors::unableToCreateFile(target));
        EXPECT_TRUE(readFile(target) == oldBytes);
        EXPECT_EQ(everything(dir->path()), before);
    }
}
#endif

#ifdef Q_OS_LINUX
namespace {

// Sets or clears a file's immutable flag; false where that cannot be done
// (not root, or a file system without the flag).
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

// The final rename refused with nothing to keep, after every check before
// it passed (an immutable file there): an error that names the target, the
// old file at the name, and no temporary file left.
TEST(FileCopyFinalRename, RefusedWithNothingKeptIsAnError)
{
    for (const WriteWay& way : kWriteWays) {
        SCOPED_TRACE(way.name);
        QTemporaryDir dir;
        WriteSwitches switches(way.namedOnly, way.noLinks);
        const QString target = dir.filePath("b.dif");
        writeFile(dir.filePath("a.dif"), "the chosen interior");
        writeFile(target, "the old interior");
        if (!setImmutable(target, true))
            GTEST_SKIP()
                << "no immutable files here (it takes root and a file system with the flag)";
        const QString message =
            messageOf([&] { copyFileReplacing(dir.filePath("a.dif"), target); });
        ASSERT_TRUE(setImmutable(target, false));
        EXPECT_EQ(message, errors::unableToCreateFile(target));
        EXPECT_EQ(readFile(target), "the old interior");
        EXPECT_EQ(everything(dir.path()), (QStringList{"a.dif", "b.dif"}));
    }
}
#endif

namespace {

// Another name for the file at existing, as a keeping copy gives it.
#ifdef Q_OS_WIN
bool hardLink(const QString& existing, const QString& link)
{
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(link).utf16()),
                           reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(existing).utf16()),
                           nullptr) != 0;
}
#else
bool hardLink(const QString& existing, const QString& link)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) ==
           0;
}
#endif

} // namespace

// A kill between the two steps of a keeping copy leaves the old file under
// both names. The next copy that keeps it removes such names before it
// makes its own; a backup with bytes of its own (a copy, as made where
// there are no links), a name of another form, and a copy that keeps
// nothing leave them.
TEST(FileCopySecondName, LeftByAKillGoesWhenTheNextCopyKeeps)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping" : "keeping nothing");
        QTemporaryDir dir;
        const QString target = dir.filePath("castle.dif");
        const QStringList left{"castle.dif.20240506-102030.bak",
                               "castle.dif.20240506-102030-2.bak"};
        const QStringList stay{"castle.dif.20240506-102031.bak", "castle.dif.mine.bak"};
        writeFile(dir.filePath("chosen.dif"), "the chosen interior");
        writeFile(target, "the old interior");
        for (const QString& name : left)
            ASSERT_TRUE(hardLink(target, dir.filePath(name)));
        writeFile(dir.filePath(stay[0]), "the old interior");
        ASSERT_TRUE(hardLink(target, dir.filePath(stay[1])));

        const QString kept =
            copyFileReplacing(dir.filePath("chosen.dif"), target,
                              [&](const QDateTime&, const QString&) { return keep; });

        EXPECT_EQ(readFile(target), "the chosen interior");
        QStringList expected = QStringList{"castle.dif", "chosen.dif"} + stay;
        if (keep) {
            EXPECT_EQ(readFile(kept), "the old interior");
            expected << QFileInfo(kept).fileName();
        } else {
            expected << left;
        }
        expected.sort();
        EXPECT_EQ(everything(dir.path()), expected);
        for (const QString& name : expected.filter(".bak"))
            EXPECT_EQ(readFile(dir.filePath(name)), "the old interior") << name.toStdString();
    }
}

namespace {

// Names of 250 bytes as the file systems count them: ext4 and FAT take up
// to 255. The FAT driver of the tests takes no name outside ASCII.
QStringList longNames(bool asciiOnly)
{
    QStringList names{QString(246, u'a') + QStringLiteral(".dif")};
    if (!asciiOnly)
        names << QString(20, QChar(0x957F)) + QString(186, u'a') + QStringLiteral(".dif");
    return names;
}

} // namespace

// An interior whose name is nearly as long as a file system takes is copied
// in and replaced, and a temporary file a killed writer left for it goes
// with the next copy: its temporary names fit. Kept when it is replaced, it
// gets a name beside it that fits too.
TEST(FileCopyLongName, CopiedReplacedAndKept)
{
    std::vector<MountFolder> places{{"local", QDir::tempPath()}};
    for (const MountFolder& mount : mountFolders())
        places.push_back(mount);
    for (const MountFolder& place : places) {
        for (const QString& name : longNames(place.name != std::string("local"))) {
            ASSERT_EQ(name.toUtf8().size(), 250); // as Linux counts a name
            for (const bool namedOnly : {false, true}) {
                SCOPED_TRACE(std::string(place.name) + ", " + name.left(3).toStdString() +
                             (namedOnly ? ", named temporary files" : ""));
                WriteSwitches switches(namedOnly, false);
                QTemporaryDir dir(place.path + QStringLiteral("/long-XXXXXX"));
                ASSERT_TRUE(dir.isValid());
                const QString chosen = dir.filePath("chosen.dif");
                const QString target = dir.filePath(name);
                writeFile(chosen, "the chosen interior");
                EXPECT_EQ(copyFileReplacing(chosen, target), QString());
                EXPECT_EQ(readFile(target), "the chosen interior");
                // The FAT driver of the tests (fusefat) fails or loops for
                // ever on later renames onto names this long, in a folder
                // that holds them: there the copy into an empty place is
                // what is tested.
                if (place.name == std::string("fat"))
                    continue;

                writeFile(target, "an edit in the game's folder");
                const QString stale = tempfile::randomName(dir.path(), name);
                writeFile(stale, "left by a killed writer");
                ASSERT_TRUE(QFileInfo::exists(stale)) << stale.toStdString();
                EXPECT_EQ(copyFileReplacing(chosen, target), QString());
                EXPECT_EQ(readFile(target), "the chosen interior");

                writeFile(target, "an edit in the game's folder");
                const QString kept = copyFileReplacing(
                    chosen, target, [](const QDateTime&, const QString&) { return true; });
                EXPECT_EQ(readFile(target), "the chosen interior");
                ASSERT_FALSE(kept.isEmpty());
                EXPECT_EQ(readFile(kept), "an edit in the game's folder");
                QStringList expected{"chosen.dif", name, QFileInfo(kept).fileName()};
                expected.sort();
                EXPECT_EQ(everything(dir.path()), expected);
            }
        }
    }
}
