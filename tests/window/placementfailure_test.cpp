// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A press whose copy fails leaves the game's folder exactly as it was: no
// copy there, an older one or a newer one, with or without always
// overwriting. A newer copy is set aside only once the new copy is complete.
#include "../common/filesizelimit.h"
#include "../common/folderfiles.h"
#include "../common/permissions.h"
#include "launchfixture.h"

#include <QProcess>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Failure {
    ChosenVanished,   // deleted since it was chosen
    ChosenUnreadable, // no read permission
    SizeLimit,        // the file-size limit lies below the chosen file's size
    FolderUnwritable, // the interiors folder takes no new file
    FolderInTheWay,   // a folder of the interior's name in the interiors folder
    NoInteriorsFolder,
};

enum class There { Nothing, OlderCopy, NewerCopy };

struct FailureRow {
    std::string name;
    Failure failure;
    There there;
    int cover;
};

const QDateTime kChosenWritten(QDate(2024, 5, 6), QTime(10, 20, 30));
const QByteArray kCopyBytes = "the copy in the game's folder";

// The chosen file is larger than the file-size limit of its row, and than
// the copy there.
QByteArray chosenBytes()
{
    QByteArray bytes(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4093);
    return bytes;
}

std::vector<std::tuple<const Edition*, FailureRow>> failureRows()
{
    const std::pair<const char*, Failure> copyFailures[] = {
        {"ChosenVanished", Failure::ChosenVanished},
        {"ChosenUnreadable", Failure::ChosenUnreadable},
        {"SizeLimit", Failure::SizeLimit},
        {"InteriorsFolderUnwritable", Failure::FolderUnwritable},
    };
    const std::pair<const char*, There> places[] = {{"Nothing", There::Nothing},
                                                    {"OlderCopy", There::OlderCopy},
                                                    {"NewerCopy", There::NewerCopy}};
    std::vector<FailureRow> rows;
    for (const int cover : {0, 1}) {
        const std::string coverName = cover ? "_AlwaysCover" : "";
        for (const auto& [failureName, failure] : copyFailures) {
            for (const auto& [placeName, there] : places) {
                // Without always overwriting, a newer copy stays and nothing
                // is copied; but a chosen file that cannot be read is an
                // error on every path.
                const bool replaces = cover == 1 || there != There::NewerCopy ||
                                      failure == Failure::ChosenVanished ||
                                      failure == Failure::ChosenUnreadable;
                if (replaces)
                    rows.push_back({std::string(failureName) + "_" + placeName + coverName, failure,
                                    there, cover});
            }
        }
        rows.push_back(
            {"FolderInTheWay" + coverName, Failure::FolderInTheWay, There::Nothing, cover});
        rows.push_back(
            {"NoInteriorsFolder" + coverName, Failure::NoInteriorsFolder, There::Nothing, cover});
    }
    std::vector<std::tuple<const Edition*, FailureRow>> result;
    for (const Edition* edition : bothEditions()) {
        for (const FailureRow& row : rows) {
            if (row.cover == 0 || edition->hasAlwaysCover)
                result.emplace_back(edition, row);
        }
    }
    return result;
}

class PlacementFailure : public ::testing::TestWithParam<std::tuple<const Edition*, FailureRow>> {};

TEST_P(PlacementFailure, LeavesTheGameFolderAsItWas)
{
    const Edition& e = *std::get<0>(GetParam());
    const FailureRow& row = std::get<1>(GetParam());
    if (row.failure == Failure::ChosenUnreadable || row.failure == Failure::FolderUnwritable) {
        SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    }
#ifdef Q_OS_WIN
    if (row.failure == Failure::SizeLimit) {
        GTEST_SKIP() << "Windows has no file-size limit for a process";
    }
#endif
    LaunchFixture fx;
    TForm1& form = fx.start(e);
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    fx.makeFile(chosen, chosenBytes());
    setWritten(chosen, kChosenWritten);
    if (row.there != There::Nothing) {
        fx.makeFile(there, kCopyBytes);
        setWritten(there, kChosenWritten.addSecs(row.there == There::NewerCopy ? 60 : -60));
    }
    fx.choose(form, chosen);
    // Any start of the game fails at once, with an error the script does
    // not expect: a press that went on past the copy shows.
    form.Edit1->setText(fx.gameDir() + QStringLiteral("cannot-start"));
    form.alwayscover = row.cover;
    form.alwayshm = 0;
    switch (row.failure) {
    case Failure::ChosenVanished:
        QFile::remove(chosen);
        break;
    case Failure::ChosenUnreadable:
        ASSERT_TRUE(QFile::setPermissions(chosen, QFileDevice::WriteOwner));
        break;
    case Failure::FolderInTheWay:
        ASSERT_TRUE(QDir().mkpath(there + QStringLiteral("/inside")));
        break;
    case Failure::NoInteriorsFolder:
        ASSERT_TRUE(QDir(fx.interiorsDir()).removeRecursively());
        break;
    case Failure::FolderUnwritable:
        ASSERT_TRUE(QFile::setPermissions(fx.interiorsDir(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Failure::SizeLimit:
        break;
    }
    const QStringList folderBefore = folderEntries(fx.interiorsDir());
    const QByteArray bytesBefore = LaunchFixture::contents(there);
    const QDateTime writtenBefore = QFileInfo(there).lastModified();

    const bool chosenFails =
        row.failure == Failure::ChosenVanished || row.failure == Failure::ChosenUnreadable;
    fx.dialogs.expectError(chosenFails ? QStringLiteral("Unable to open file \"%1\"").arg(chosen)
                           : row.failure == Failure::SizeLimit
                               ? QStringLiteral("Unable to write to file \"%1\"").arg(there)
                               : QStringLiteral("Unable to create file \"%1\"").arg(there));
    const qsizetype lines = fx.log().size();
    {
#ifndef Q_OS_WIN
        std::optional<FileSizeLimit> limit;
        if (row.failure == Failure::SizeLimit) {
            limit.emplace(1024 * 1024);
            ASSERT_TRUE(limit->set());
        }
#endif
        form.Button3->click();
    }

    EXPECT_EQ(folderEntries(fx.interiorsDir()), folderBefore);
    EXPECT_EQ(LaunchFixture::contents(there), bytesBefore);
    EXPECT_EQ(QFileInfo(there).lastModified(), writtenBefore);
#ifndef Q_OS_WIN
    EXPECT_EQ(folderEntries(fx.dataHome()), QStringList()) << "something went to the trash";
#endif
    EXPECT_EQ(folderEntries(fx.sourcePath(QString())),
              row.failure == Failure::ChosenVanished ? QStringList() : QStringList{"castle.dif"});
    EXPECT_EQ(form.LabeledEdit1->text(), e.labeledEdit1Text); // no command built
    // Nothing is said to have been set aside, nor any line after the copy.
    const QStringList log = fx.logSince(lines);
    for (const QString& line : log)
        EXPECT_FALSE(line.startsWith(QStringLiteral("存在的文件比选中的新"))) << line.toStdString();
    EXPECT_FALSE(log.constLast().contains(QStringLiteral("cmdtext")));
    QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(fx.interiorsDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

#ifdef Q_OS_WIN
// Another program holds the copy in the game's folder open, as virus
// scanners and viewers do (a small program of our own here). With delete
// sharing the press places the new copy and keeps a newer one beside it,
// exactly once; without, it fails naming the copy, and nothing changes.
struct HeldRow {
    const char* name;
    bool shareDelete;
    bool newer; // else an older copy, which goes
};

class PlacementHeldOpen : public ::testing::TestWithParam<HeldRow> {};

TEST_P(PlacementHeldOpen, PlacesOrChangesNothing)
{
    const HeldRow& row = GetParam();
    LaunchFixture fx;
    TForm1& form = fx.start(chineseEdition());
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    fx.makeFile(chosen, chosenBytes());
    setWritten(chosen, kChosenWritten);
    fx.makeFile(there, kCopyBytes);
    setWritten(there, kChosenWritten.addSecs(row.newer ? 60 : -60));
    fx.choose(form, chosen);
    form.Edit1->setText(fx.gameDir() + QStringLiteral("cannot-start"));
    form.alwayscover = 1;
    form.alwayshm = 1;
    QProcess holder;
    holder.start(QStringLiteral(HOLDER_PATH),
                 {QDir::toNativeSeparators(there),
                  row.shareDelete ? QStringLiteral("share-delete") : QStringLiteral("no-delete")});
    ASSERT_TRUE(holder.waitForStarted(30000));
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("holding"));
    const QStringList before = folderEntries(fx.interiorsDir());
    const qsizetype lines = fx.log().size();
    // Placed, the command goes to the clipboard; not placed, the error.
    form.stclipb = 1;
    if (!row.shareDelete)
        fx.dialogs.expectError(QStringLiteral("Unable to create file \"%1\"").arg(there));
    form.Button3->click();
    holder.kill();
    holder.waitForFinished(30000);

    const QStringList after = folderEntries(fx.interiorsDir());
    if (!row.shareDelete) {
        EXPECT_EQ(after, before);
        EXPECT_EQ(LaunchFixture::contents(there), kCopyBytes);
        return;
    }
    EXPECT_TRUE(LaunchFixture::contents(there) == chosenBytes());
    const QStringList log = fx.logSince(lines);
    QStringList backups;
    for (const QString& name : after) {
        if (name != QStringLiteral("castle.dif"))
            backups << name;
    }
    if (!row.newer) {
        EXPECT_EQ(backups, QStringList());
        return;
    }
    // Kept beside it (Wine has no Recycle Bin for programs), or in the bin.
    const QString beside = QStringLiteral("存在的文件比选中的新，无法移到回收站，已改名保留：");
    const QString trashed = QStringLiteral("存在的文件比选中的新，已移到回收站：");
    QString keptLine;
    for (const QString& line : log) {
        if (line.startsWith(beside) || line.startsWith(trashed))
            keptLine = line;
    }
    ASSERT_FALSE(keptLine.isEmpty()) << log.join(u'\n').toStdString();
    if (keptLine.startsWith(beside)) {
        ASSERT_EQ(backups.size(), 1) << after.join(u' ').toStdString();
        EXPECT_TRUE(backups.first().startsWith(QStringLiteral("castle.dif.")));
        EXPECT_TRUE(backups.first().endsWith(QStringLiteral(".bak")));
        EXPECT_EQ(LaunchFixture::contents(fx.interiorsDir() + backups.first()), kCopyBytes);
    } else {
        EXPECT_EQ(backups, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, PlacementHeldOpen,
                         ::testing::Values(HeldRow{"ShareDelete_NewerCopy", true, true},
                                           HeldRow{"ShareDelete_OlderCopy", true, false},
                                           HeldRow{"NoDeleteSharing_NewerCopy", false, true},
                                           HeldRow{"NoDeleteSharing_OlderCopy", false, false}),
                         [](const ::testing::TestParamInfo<HeldRow>& info) {
                             return std::string(info.param.name);
                         });
#endif

INSTANTIATE_TEST_SUITE_P(BothEditions, PlacementFailure, ::testing::ValuesIn(failureRows()),
                         EditionAndCaseName());

} // namespace
