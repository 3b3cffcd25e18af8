// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Symbolic links where the tool writes: config.ini, consoleinfo.log and the
// interior in the game's folder. A save or a placement writes the file the
// link points to and the link stays.
#include "../common/folderfiles.h"
#include "launchfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QThread>

namespace {

#ifdef Q_OS_WIN
// Making symbolic links on Windows takes a privilege that tests cannot count on.
#define SKIP_WITHOUT_LINKS() GTEST_SKIP() << "symbolic links need a privilege here"
#else
#define SKIP_WITHOUT_LINKS() (void)0
#endif

class Links : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
    // A folder beside the program's, where the links lead.
    QString elsewhere(const QString& name) const { return m_elsewhere.filePath(name); }

    LaunchFixture fx;
    QTemporaryDir m_elsewhere;
};

TEST_P(Links, SettingsSaveWritesTheLinkedFile)
{
    SKIP_WITHOUT_LINKS();
    LaunchFixture::makeFile(elsewhere("settings.ini"),
                            "; kept\r\n[Config]\r\nrememberpath=false\r\nsavetoclipbrd=true\r\n");
    ASSERT_TRUE(QFile::link(elsewhere("settings.ini"), fx.path("config.ini")));

    TForm1& form = fx.start(e());
    // Read through the link at start-up.
    EXPECT_EQ(form.existini, 1);
    EXPECT_EQ(form.stclipb, 1);

    form.CheckBox3->setChecked(false);
    fx.dialogs.expectMessage(e().settingsSaved);
    form.Button4->click();
    fx.dialogs.verifyDone();

    EXPECT_TRUE(QFileInfo(fx.path("config.ini")).isSymbolicLink());
    const QByteArray saved = LaunchFixture::contents(elsewhere("settings.ini"));
    EXPECT_TRUE(saved.startsWith("; kept\r\n[Config]\r\nrememberpath=false\r\nsavetoclipbrd=false"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("[PathLoader]\r\ngamepath=")) << saved.toStdString();
    EXPECT_EQ(folderEntries(fx.programDir()), QStringList{"config.ini"});
    EXPECT_EQ(folderEntries(m_elsewhere.path()), QStringList{"settings.ini"});
}

TEST_P(Links, LogSaveWritesTheLinkedFileEvenBeforeItExists)
{
    SKIP_WITHOUT_LINKS();
    // A relative link to a file not yet there.
    QDir().mkpath(fx.path("logs"));
    ASSERT_TRUE(QFile::link(QStringLiteral("logs/today.log"), fx.path("consoleinfo.log")));
    TForm1& form = fx.start(e());

    for (int save = 1; save <= 2; ++save) {
        fx.dialogs.expectMessage(QStringLiteral("保存调试运行记录文件成功!"));
        form.Button5->click();
        fx.dialogs.verifyDone();
        EXPECT_TRUE(QFileInfo(fx.path("consoleinfo.log")).isSymbolicLink());
        const QByteArray saved = LaunchFixture::contents(fx.path("logs/today.log"));
        EXPECT_TRUE(saved.endsWith("consoleinfo.log保存完成\r\n"));
        EXPECT_EQ(saved.count("Button5Click："), save);
    }
    EXPECT_EQ(folderEntries(fx.programDir()), QStringList({"consoleinfo.log", "logs"}));
    EXPECT_EQ(folderEntries(fx.path("logs")), QStringList{"today.log"});
}

// The interior in the game's folder is a link to a file of the user's
// elsewhere: replacing it writes that file.
TEST_P(Links, ReplacedInteriorIsWrittenThroughTheLink)
{
    SKIP_WITHOUT_LINKS();
    TForm1& form = fx.start(e());
    LaunchFixture::makeFile(elsewhere("castle-old.dif"), "an older interior");
    if (!e().hasAlwaysCover) {
        // The English edition replaces only a file that is not newer.
        QFile old(elsewhere("castle-old.dif"));
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        old.setFileTime(QDateTime::currentDateTime().addDays(-30),
                        QFileDevice::FileModificationTime);
        old.close();
        QThread::msleep(2100); // a later two-second slot for the chosen file
    }
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    fx.makeFile(chosen, "the chosen interior");
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    ASSERT_TRUE(QFile::link(elsewhere("castle-old.dif"), there));
    fx.choose(form, chosen);
    form.alwayshm = 1;
    form.alwayscover = e().hasAlwaysCover ? 1 : 0;

    form.Button3->click();

    EXPECT_TRUE(QFileInfo(there).isSymbolicLink());
    EXPECT_EQ(LaunchFixture::contents(elsewhere("castle-old.dif")), "the chosen interior");
    EXPECT_EQ(LaunchFixture::contents(chosen), "the chosen interior");
    EXPECT_EQ(folderEntries(fx.interiorsDir()), QStringList{"castle.dif"});
    EXPECT_EQ(folderEntries(m_elsewhere.path()), QStringList{"castle-old.dif"});
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
}

// A link in the game's folder that leads to the chosen file is that file:
// nothing is copied, and the file comes through whole.
TEST_P(Links, LinkToTheChosenFileIsTheSameFile)
{
    SKIP_WITHOUT_LINKS();
    TForm1& form = fx.start(e());
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    fx.makeFile(chosen, "the one and only interior");
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    ASSERT_TRUE(QFile::link(chosen, there));
    fx.choose(form, chosen);
    form.alwayshm = 1;
    form.alwayscover = 1;
    const qsizetype lines = fx.log().size();

    form.Button3->click();

    EXPECT_EQ(fx.logSince(lines).mid(0, 3),
              QStringList({"Button3Click：--------------------------",
                           QStringLiteral("检测存在目录：") + there,
                           QStringLiteral("路径效验完成，只存在一个文件")}));
    EXPECT_EQ(form.pddate.value, 0.0); // no dates read
    EXPECT_TRUE(QFileInfo(there).isSymbolicLink());
    EXPECT_FALSE(QFileInfo(chosen).isSymbolicLink());
    EXPECT_EQ(LaunchFixture::contents(chosen), "the one and only interior");
    EXPECT_EQ(folderEntries(fx.interiorsDir()), QStringList{"castle.dif"});
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
}

// The interiors folder itself is a link to the folder of the chosen file.
TEST_P(Links, LinkedInteriorsFolderHoldingTheChosenFileIsTheSameFile)
{
    SKIP_WITHOUT_LINKS();
    TForm1& form = fx.start(e());
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    fx.makeFile(chosen, "the one and only interior");
    ASSERT_TRUE(QDir(fx.interiorsDir()).removeRecursively());
    ASSERT_TRUE(QFile::link(QFileInfo(chosen).absolutePath(),
                            fx.gameDir() + QStringLiteral("quorvane/data/interiors")));
    fx.choose(form, chosen);
    form.alwayshm = 1;

    form.Button3->click();

    EXPECT_TRUE(fx.log().contains(QStringLiteral("路径效验完成，只存在一个文件")));
    EXPECT_EQ(LaunchFixture::contents(chosen), "the one and only interior");
}

// A link in the game's folder whose file is gone counts as no file there:
// the copy creates the file it points to.
TEST_P(Links, DanglingLinkGetsItsFile)
{
    SKIP_WITHOUT_LINKS();
    TForm1& form = fx.start(e());
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    fx.makeFile(chosen, "the chosen interior");
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    ASSERT_TRUE(QFile::link(elsewhere("castle-linked.dif"), there));
    fx.choose(form, chosen);

    fx.dialogs.expectMessage(e().copyDone);
    form.Button3->click();
    fx.dialogs.verifyDone();

    EXPECT_TRUE(QFileInfo(there).isSymbolicLink());
    EXPECT_EQ(LaunchFixture::contents(elsewhere("castle-linked.dif")), "the chosen interior");
    EXPECT_EQ(folderEntries(fx.interiorsDir()), QStringList{"castle.dif"});
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Links, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
