// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The test button from end to end: the interior placed, the command shown,
// logged and handed to a real (fake) game, or put on the clipboard.
#include "launchfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace {

// A row pairs the name of the chosen file with the text the command line must show for it. The
// tail is written out by hand, not computed, so any change in the quoting shows up as a mismatch.
struct NameCase {
    const char* name;
    QString interior;
    QString commandTail; // what follows -test in the command line
};

// Quotes depend on a blank in the name, not on its script: 城堡 关卡.dif is quoted and 城堡.dif is not.
// A leading dash changes nothing.
const NameCase kNames[] = {
    {"plain", QStringLiteral("castle.dif"), QStringLiteral("castle.dif")},
    {"with_blanks", QStringLiteral("my castle 2.dif"), QStringLiteral("\"my castle 2.dif\"")},
    {"chinese", QStringLiteral("城堡 关卡.dif"), QStringLiteral("\"城堡 关卡.dif\"")},
    {"chinese_no_blank", QStringLiteral("城堡.dif"), QStringLiteral("城堡.dif")},
    {"option_like", QStringLiteral("-fullscreen.dif"), QStringLiteral("-fullscreen.dif")},
};

class Press : public ::testing::TestWithParam<std::tuple<const Edition*, NameCase>> {};

TEST_P(Press, GameGetsTheInteriorAsOneArgument)
{
    const Edition& e = *std::get<0>(GetParam());
    const NameCase& c = std::get<1>(GetParam());
    LaunchFixture fx;
    TForm1& form = fx.start(e);
    const QString chosen = fx.sourcePath(c.interior);
    fx.makeFile(chosen, "interior bytes");
    fx.choose(form, chosen);
    // Counted after choosing the file, so that the log lines compared below are those of the press
    // alone.
    const qsizetype lines = fx.log().size();

    // The message has to be scripted before the click, because the press runs to its end inside
    // click().
    fx.dialogs.expectMessage(e.copyDone);
    form.Button3->click();

    // The game's path is quoted whether or not it holds a blank. For my castle 2.dif the command
    // ends in -test "my castle 2.dif".
    const QString cmd = u'"' + fx.gamePath() + QStringLiteral("\" -test ") + c.commandTail;
    EXPECT_EQ(form.LabeledEdit1->text(), cmd);
    const QString destination = fx.interiorsDir() + c.interior;
    // The whole list is compared, so an extra, missing or reordered line fails too.
    EXPECT_EQ(
        fx.logSince(lines),
        QStringList({"Button3Click：--------------------------",
                     QStringLiteral("检测存在目录：") + destination,
                     QStringLiteral("存在但目录位置错误>完成文件复制>cmdtext调试内容：") + cmd,
                     QStringLiteral("开始尝试执行调试信息。内容：") + cmd}));
    // The interior is copied, not moved: both the destination and the chosen file must hold the
    // bytes.
    EXPECT_EQ(LaunchFixture::contents(destination), QByteArray("interior bytes"));
    EXPECT_EQ(LaunchFixture::contents(chosen), QByteArray("interior bytes"));

    // The game is a separate process and may write its record after click() has returned, hence
    // the wait. The size is asserted because at(0) needs an entry.
    const QList<QStringList> records = fx.waitForRecords(1);
    ASSERT_EQ(records.size(), 1);
    // A record holds the working directory, then one line per argument. A name with blanks must
    // arrive as a single arg= line without the quotes of the command line. The expected folder is
    // canonical, with symbolic links resolved.
    EXPECT_EQ(records.at(0),
              QStringList({QStringLiteral("cwd=") + QDir(fx.gameDir()).canonicalPath(),
                           QStringLiteral("arg=-test"), QStringLiteral("arg=") + c.interior}));
}

// The edition comes first here because the test reads it with std::get<0> and the name with
// std::get<1>.
INSTANTIATE_TEST_SUITE_P(BothEditions, Press,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kNames)),
                         EditionAndCaseName());

class PressEach : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
};

TEST_P(PressEach, EveryPressStartsOneMoreGame)
{
    LaunchFixture fx;
    TForm1& form = fx.start(e());
    fx.makeFile(fx.sourcePath(QStringLiteral("castle.dif")), "x");
    fx.choose(form, fx.sourcePath(QStringLiteral("castle.dif")));
    fx.dialogs.expectMessage(e().copyDone);
    form.Button3->click();
    // The first game must have reported before the second press; the later wait for two records
    // counts this one as well.
    ASSERT_EQ(fx.waitForRecords(1).size(), 1);
    // The file is in the interiors folder now; whether it is then kept or
    // replaced depends on the clock, so the advice is switched off.
    form.alwayshm = 1;
    // No message is scripted for this press, since alwayshm is now 1.
    form.Button3->click();
    EXPECT_EQ(fx.waitForRecords(2).size(), 2);
    EXPECT_TRUE(fx.log().constLast().startsWith(QStringLiteral("开始尝试执行调试信息。内容：")));
}

TEST_P(PressEach, ClipboardInsteadOfTheGame)
{
    // Each pass builds its own fixture, so the second one again starts without a copy in the
    // interiors folder.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "messages hidden" : "messages shown");
        LaunchFixture fx;
        TForm1& form = fx.start(e());
        fx.makeFile(fx.sourcePath(QStringLiteral("castle.dif")), "x");
        fx.choose(form, fx.sourcePath(QStringLiteral("castle.dif")));
        // A start of this game would fail at once, with an error that the
        // script does not expect.
        const QString game = fx.gameDir() + QStringLiteral("cannot-start");
        form.Edit1->setText(game);
        form.stclipb = 1;
        form.alwayshm = hide ? 1 : 0;
        const QString cmd = u'"' + game + QStringLiteral("\" -test castle.dif");
        // With messages shown, the press reports the copy first and then the clipboard, with the
        // command appended. With them hidden, nothing is scripted, so neither may appear.
        if (!hide) {
            fx.dialogs.expectMessage(e().copyDone);
            fx.dialogs.expectMessage(e().clipboardDone + cmd);
        }
        form.Button3->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), cmd);
        EXPECT_EQ(fx.log().constLast(), QStringLiteral("调试信息保存剪切板完成。内容：") + cmd);
        // The placement still happened.
        EXPECT_TRUE(QFileInfo::exists(fx.interiorsDir() + QStringLiteral("castle.dif")));
    }
}

TEST_P(PressEach, TypedViewerTextIsReplacedAndNeverRun)
{
    LaunchFixture fx;
    TForm1& form = fx.start(e());
    fx.makeFile(fx.sourcePath(QStringLiteral("castle.dif")), "x");
    fx.choose(form, fx.sourcePath(QStringLiteral("castle.dif")));
    form.LabeledEdit1->setEnabled(true);
    form.LabeledEdit1->setText(QStringLiteral("\"/bin/false\" typed by hand"));
    form.alwayshm = 1;
    form.Button3->click();
    // The press builds the command afresh from the game's path and the chosen file, so nothing of
    // the typed text remains.
    EXPECT_EQ(form.LabeledEdit1->text(),
              u'"' + fx.gamePath() + QStringLiteral("\" -test castle.dif"));
    // The record proves that the fixture's game ran; /bin/false would have left none.
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
}

// One way for a start to fail: makeFile decides whether the program exists at all, and code is the
// number that the error text must end with.
struct StartFailure {
    const char* name;
    QString program; // relative to the game folder
    int code;
    bool makeFile;
};

TEST_P(PressEach, GameThatCannotStartIsReported)
{
    // The codes are the system's own: no such file, and a file that is no
    // program (EACCES for a file without execute permission on Linux,
    // ERROR_BAD_EXE_FORMAT on Windows).
#ifdef Q_OS_WIN
    const int notAProgram = 193;
#else
    const int notAProgram = 13;
#endif
    const StartFailure cases[] = {
        {"no_program", QStringLiteral("missing-game"), 2, false},
        {"not_a_program", QStringLiteral("notes.txt"), notAProgram, true},
    };
    for (const StartFailure& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchFixture fx;
        TForm1& form = fx.start(e());
        fx.makeFile(fx.sourcePath(QStringLiteral("castle.dif")), "x");
        fx.choose(form, fx.sourcePath(QStringLiteral("castle.dif")));
        // Without this file the second case would fail like the first, with code 2 for a missing
        // file.
        if (c.makeFile)
            fx.makeFile(fx.gameDir() + c.program, "just text");
        form.Edit1->setText(fx.gameDir() + c.program);
        form.alwayshm = 1;
        const QString cmd = u'"' + form.Edit1->text() + QStringLiteral("\" -test castle.dif");
        // For the first case the text is: Failed to execute "<game folder>missing-game" -test
        // castle.dif : 2.
        fx.dialogs.expectError(QStringLiteral("Failed to execute %1 : %2").arg(cmd).arg(c.code));
        form.Button3->click();
        // The command is shown and logged before the start is tried, so both remain after the
        // failure.
        EXPECT_EQ(form.LabeledEdit1->text(), cmd);
        EXPECT_EQ(fx.log().constLast(), QStringLiteral("开始尝试执行调试信息。内容：") + cmd);
        EXPECT_EQ(fx.terminations, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, PressEach, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
