// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A disk that takes the bytes but fails to flush them (EIO from fdatasync
// and fsync, made so by a preloaded library): the press, the apply button
// and the log save each report a write error and leave every file as it
// was, with nothing set aside.
#include "../common/folderfiles.h"
#include "launchfixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace {

#ifdef __linux__

bool syncFaultLoaded()
{
    return ::dlsym(RTLD_DEFAULT, "interiortest_sync_fault") != nullptr;
}

// Runs the current test once more in a child of this program with the
// failing flush preloaded, and fails when it does.
void runCurrentTestUnderSyncFault()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    // LD_PRELOAD splits at blanks: the library goes by a link whose path
    // has none.
    QTemporaryDir linkDir(QStringLiteral("/tmp/syncfault-XXXXXX"));
    ASSERT_TRUE(linkDir.isValid());
    const QString link = linkDir.filePath(QStringLiteral("syncfault.so"));
    ASSERT_TRUE(QFile::link(QStringLiteral(SYNCFAULT_PATH), link));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), link);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + name});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

const QDateTime kChosenWritten(QDate(2024, 5, 6), QTime(10, 20, 30));

class SyncFailure : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
};

TEST_P(SyncFailure, PressKeepsTheOldCopyAndSetsNothingAside)
{
    if (!syncFaultLoaded()) {
        runCurrentTestUnderSyncFault();
        return;
    }
    struct Row {
        const char* name;
        int secondsNewer; // of the copy in the game's folder
        int cover;
    };
    // A newer copy is replaced (and would be set aside) only when always
    // overwriting, an option of the Chinese edition.
    std::vector<Row> rows{{"older_copy", -60, 0}};
    if (e().hasAlwaysCover)
        rows.push_back({"newer_copy_always_overwriting", 60, 1});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LaunchFixture fx;
        TForm1& form = fx.start(e());
        const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
        const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
        fx.makeFile(chosen, "the chosen interior");
        setWritten(chosen, kChosenWritten);
        fx.makeFile(there, "the copy in the game's folder");
        setWritten(there, kChosenWritten.addSecs(row.secondsNewer));
        fx.choose(form, chosen);
        form.alwayscover = row.cover;
        const QStringList before = folderEntries(fx.interiorsDir());
        const QDateTime writtenBefore = QFileInfo(there).lastModified();

        fx.dialogs.expectError(QStringLiteral("Unable to write to file \"%1\"").arg(there));
        form.Button3->click();

        EXPECT_EQ(LaunchFixture::contents(there), QByteArray("the copy in the game's folder"));
        EXPECT_EQ(QFileInfo(there).lastModified(), writtenBefore);
        EXPECT_EQ(folderEntries(fx.interiorsDir()), before);
        EXPECT_EQ(folderEntries(fx.dataHome()), QStringList()) << "something went to the trash";
        EXPECT_EQ(form.LabeledEdit1->text(), e().labeledEdit1Text); // no command built
    }
}

TEST_P(SyncFailure, ApplyKeepsTheOldSettings)
{
    if (!syncFaultLoaded()) {
        runCurrentTestUnderSyncFault();
        return;
    }
    WindowFixture fx;
    const QByteArray old = "[Config]\r\nalwayshm=false\r\n";
    fx.writeFile(QStringLiteral("config.ini"), old);
    TForm1& form = fx.start(e());
    form.CheckBox4->setChecked(true);
    const qsizetype lines = fx.log().size();
    fx.dialogs.expectError(QStringLiteral("Stream write error"));
    form.Button4->click();
    EXPECT_EQ(fx.readFile(QStringLiteral("config.ini")), old);
    EXPECT_EQ(folderEntries(fx.programDir()), QStringList{"config.ini"});
    EXPECT_EQ(fx.logSince(lines), QStringList{"Button4Click：--------------------------"});
    EXPECT_EQ(form.alwayshm, 0);
}

TEST_P(SyncFailure, LogSaveKeepsTheOldLogAndSaysSo)
{
    if (!syncFaultLoaded()) {
        runCurrentTestUnderSyncFault();
        return;
    }
    WindowFixture fx;
    const QByteArray old = "an old log\r\n";
    fx.writeFile(QStringLiteral("consoleinfo.log"), old);
    TForm1& form = fx.start(e());
    fx.dialogs.expectError(QStringLiteral("Stream write error"));
    form.Button5->click();
    EXPECT_EQ(fx.readFile(QStringLiteral("consoleinfo.log")), old);
    EXPECT_EQ(folderEntries(fx.programDir()), QStringList{"consoleinfo.log"});
    EXPECT_EQ(fx.log().constLast(), e().logSaveFailed);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, SyncFailure, ::testing::ValuesIn(bothEditions()),
                         editionName);

#endif

} // namespace
