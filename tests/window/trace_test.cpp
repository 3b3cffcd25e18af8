// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One press, one Apply and one log save, each announced by a marker that a
// system-call trace of this program is cut at (tests/trace): the trace
// shows in what order each file's new content reaches the disk and takes
// the file's name. Run alone, the case checks the files it leaves.
#include "core/tempfile.h"
#include "launchfixture.h"

#include <QPushButton>
#include <QScopeGuard>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// A marker in the trace: the section that begins and the file it replaces.
void marker(const char* section, const QString& file = {})
{
#ifndef _WIN32
    const QByteArray path =
        QByteArray("/interiortest-trace/") + section +
        (file.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(file).absoluteFilePath()));
    ::access(path.constData(), F_OK);
#else
    Q_UNUSED(section);
    Q_UNUSED(file);
#endif
}

// The game's folder lies where INTERIORTEST_TRACE_GAME_PARENT says, when
// set: tests/trace puts it on FAT, which cannot exchange two names. With
// INTERIORTEST_TRACE_NO_HARD_LINKS, hard links are refused as on FAT.
TEST(SystemCallTrace, PressApplyAndLogSave)
{
    const QString gameParent = qEnvironmentVariable("INTERIORTEST_TRACE_GAME_PARENT");
    const bool noLinks = qEnvironmentVariableIsSet("INTERIORTEST_TRACE_NO_HARD_LINKS");
    tempfile::hooks::setNoHardLinks(noLinks);
    const auto links = qScopeGuard([] { tempfile::hooks::setNoHardLinks(false); });
    LaunchFixture fx(gameParent);
    ASSERT_TRUE(gameParent.isEmpty() ||
                fx.gameDir().startsWith(QFileInfo(gameParent).absoluteFilePath() + u'/'))
        << "no game folder in " << gameParent.toStdString();
    TForm1& form = fx.start(chineseEdition());
    // fusefat refuses names beyond ASCII.
    const QString name = gameParent.isEmpty() ? QStringLiteral("trace 城堡.dif")
                                              : QStringLiteral("trace castle.dif");
    const QString chosen = fx.sourcePath(name);
    const QString there = fx.interiorsDir() + name;
    fx.makeFile(chosen, "the chosen interior");
    fx.makeFile(there, "an edit made in the game's folder");
    {
        // The copy there is newer than the chosen one: always overwriting,
        // it is kept. The chosen file's time is the one set, as the game's
        // folder may be on a file system that ignores a new write time.
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    fx.choose(form, chosen);
    form.alwayscover = 1;
    // The command goes to the clipboard: no game process in the trace.
    form.stclipb = 1;
    form.alwayshm = 1;

    marker("press", there);
    form.Button3->click();
    marker("apply", fx.path(QStringLiteral("config.ini")));
    fx.dialogs.expectMessage(chineseEdition().settingsSaved);
    form.Button4->click();
    marker("logsave", fx.path(QStringLiteral("consoleinfo.log")));
    fx.dialogs.expectMessage(QStringLiteral("保存调试运行记录文件成功!"));
    form.Button5->click();
    marker("end");

    EXPECT_EQ(LaunchFixture::contents(there), QByteArray("the chosen interior"));
    EXPECT_TRUE(fx.readFile(QStringLiteral("config.ini")).startsWith("[PathLoader]\r\n"));
    EXPECT_TRUE(
        fx.readFile(QStringLiteral("consoleinfo.log")).endsWith("consoleinfo.log保存完成\r\n"));
}

} // namespace
