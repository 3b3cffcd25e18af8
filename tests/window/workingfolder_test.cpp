// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where config.ini and consoleinfo.log go: beside the program when its
// folder can be written, else in the per-user folder. Both editions.
#include "../common/permissions.h"
#include "windowfixture.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

const QString kLogSaved = QStringLiteral("保存调试运行记录文件成功!");

// Gives a folder made read-only by a test its write permission back, so
// that its temporary folder can be removed.
struct WritableAgain {
    QString folder;
    ~WritableAgain()
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
};

class WorkingFolder : public ::testing::TestWithParam<const Edition*> {
protected:
    void SetUp() override { fx.perUserFolder = perUser(); }
    const Edition& e() const { return *GetParam(); }
    // Two levels below a fresh folder, so that start-up has to make it.
    QString perUser() const { return m_home.filePath(QStringLiteral(".config/interiortest")); }

    void applyAndSaveLog(TForm1& form)
    {
        fx.dialogs.expectMessage(e().settingsSaved);
        form.Button4->click();
        fx.dialogs.expectMessage(kLogSaved);
        form.Button5->click();
    }

    WindowFixture fx;

private:
    QTemporaryDir m_home;
};

TEST_P(WorkingFolder, WritableProgramFolderKeepsBothFilesBesideIt)
{
    TForm1& form = fx.start(e());
    QStringList startLog = fx.log();
    applyAndSaveLog(form);
    EXPECT_TRUE(QFileInfo(fx.path(QStringLiteral("config.ini"))).isFile());
    EXPECT_TRUE(QFileInfo(fx.path(QStringLiteral("consoleinfo.log"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(perUser()));

    // Start-up logs exactly what a window without a per-user folder logs.
    WindowFixture plain;
    plain.start(e());
    startLog.replaceInStrings(fx.programPath(), plain.programPath());
    EXPECT_EQ(startLog, plain.log());
}

TEST_P(WorkingFolder, UnwritableProgramFolderKeepsBothFilesPerUser)
{
    SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    QFile::setPermissions(fx.programDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const WritableAgain restore{fx.programDir()};

    TForm1& form = fx.start(e());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(perUser()).canonicalPath());
    EXPECT_TRUE(fx.log().contains(QStringLiteral("未发现ini配置文件>existini值:0")));
    applyAndSaveLog(form);
    const QString ini = QDir(perUser()).filePath(QStringLiteral("config.ini"));
    EXPECT_TRUE(WindowFixture::contents(ini).startsWith("[PathLoader]\r\ngamepath="));
    EXPECT_TRUE(WindowFixture::contents(QDir(perUser()).filePath(QStringLiteral("consoleinfo.log")))
                    .contains("Button5Click"));
    // Nothing beside the program, not even the probe of its folder.
    EXPECT_EQ(
        QDir(fx.programDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());

    // The next start finds the options there.
    TForm1& again = fx.start(e());
    EXPECT_EQ(again.existini, 1);
    EXPECT_TRUE(fx.log().contains(QStringLiteral("存在ini配置文件>existini值：1")));
}

INSTANTIATE_TEST_SUITE_P(Editions, WorkingFolder, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
