// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing the game and the interior through the file dialogs.
#include "launchfixture.h"

#include <QPushButton>

namespace {

// Clicks the two buttons that choose a game and an interior, with scripted dialogs behind them,
// and checks both what the dialogs were opened with and what the form made of the answers. Answers
// are queued before the click, because click() runs the whole handler, dialogs included, before it
// returns. The script is one queue, so its order has to match the order of the clicks. GameAdvice
// adds the state of config.ini as a second parameter and checks which message and log lines follow
// a choice.
constexpr quint32 kOptions = (1u << 2) | (1u << 19);

class Selection : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
    LaunchFixture fx;
};

TEST_P(Selection, DialogsAreSetUpBeforeEachUse)
{
    TForm1& form = fx.start(e());
    // A name left in the dialog's state must be cleared before the dialog opens; the recorded
    // fileName is expected to be empty.
    form.OpenDialog1.fileName = QStringLiteral("left over");
    // No path means cancel. That is enough here, since the state is recorded before the answer is
    // given.
    fx.dialogs.expectOpenFile(std::nullopt);
    fx.dialogs.expectOpenFile(std::nullopt);
    form.Button1->click();
    form.Button2->click();
    ASSERT_EQ(fx.dialogs.openDialogsShown.size(), 2u);
    const OpenDialogState& game = fx.dialogs.openDialogsShown.at(0);
    EXPECT_EQ(game.title, QStringLiteral("选择游戏主程序文件"));
    EXPECT_EQ(game.filter, e().gameFilter);
#ifdef Q_OS_WIN
    EXPECT_EQ(game.executablesFilter, QString());
#else
    // Programs here need no extension: a second entry lists them.
    EXPECT_EQ(game.executablesFilter, e().gameExecutablesFilter);
#endif
    EXPECT_EQ(game.defaultExt, QStringLiteral(".exe"));
    EXPECT_EQ(game.fileName, QString());
    EXPECT_EQ(game.options, kOptions);
    const OpenDialogState& interior = fx.dialogs.openDialogsShown.at(1);
    EXPECT_EQ(interior.title, QStringLiteral("选择待测试的模型文件"));
    EXPECT_EQ(interior.filter, e().interiorFilter);
    EXPECT_EQ(interior.executablesFilter, QString());
    EXPECT_EQ(interior.defaultExt, QStringLiteral(".dif"));
    EXPECT_EQ(interior.options, kOptions);
}

TEST_P(Selection, CancelChangesNothing)
{
    TForm1& form = fx.start(e());
    const QStringList log = fx.log();
    fx.dialogs.expectOpenFile(std::nullopt);
    fx.dialogs.expectOpenFile(std::nullopt);
    form.Button1->click();
    form.Button2->click();
    EXPECT_EQ(form.Edit1->text(), e().edit1Placeholder);
    EXPECT_EQ(form.Edit2->text(), e().edit2Placeholder);
    EXPECT_TRUE(form.hrdir.isEmpty());
    EXPECT_TRUE(form.difpath.isEmpty());
    EXPECT_EQ(fx.log(), log);
}

TEST_P(Selection, FileTurnedAwayForItsExtensionIsIgnored)
{
    TForm1& form = fx.start(e());
    // A path does come back, so it is the flag alone that must make the form drop the choice.
    fx.dialogs.expectOpenFile(QStringLiteral("/g/readme.txt"), true);
    fx.dialogs.expectOpenFile(QStringLiteral("/l/readme.txt"), true);
    form.Button1->click();
    form.Button2->click();
    EXPECT_EQ(form.Edit1->text(), e().edit1Placeholder);
    EXPECT_EQ(form.Edit2->text(), e().edit2Placeholder);
    // The refused file leaves no trace in the form's own dialog state: the options still hold just
    // bits 2 and 19, 4 + 524288 = 524292.
    EXPECT_EQ(form.OpenDialog1.options, kOptions);
}

struct AdviceCase {
    const char* name;
    const char* ini; // config.ini at start; null for none
    bool hide;
    const char* chosen;
    // Selects both the message to expect and the log check: Changed is the one value that also
    // brings log lines.
    enum { None, NoSettings, Changed } advice;
    // What the log names as the old path when the advice is Changed; empty where the settings held
    // no path.
    QString oldPath;
};

// Paths are compared with regard to case, so game.exe against Game.exe counts as a change. A
// settings file without a path counts as a change from an empty one. In the last case there is a
// settings file too, and its alwayshm=true suppresses both the message and the log lines.
const AdviceCase kAdviceCases[] = {
    {"no_settings_file", nullptr, false, "/games/q/game.exe", AdviceCase::NoSettings, {}},
    {"settings_without_path", "[Config]\r\n", false, "/games/q/game.exe", AdviceCase::Changed,
     QString()},
    {"same_as_remembered",
     "[PathLoader]\r\ngamepath=/games/q/game.exe\r\n[Config]\r\nrememberpath=true\r\n",
     false,
     "/games/q/game.exe",
     AdviceCase::None,
     {}},
    {"differs_in_case_only",
     "[PathLoader]\r\ngamepath=/games/q/game.exe\r\n[Config]\r\nrememberpath=true\r\n", false,
     "/games/q/Game.exe", AdviceCase::Changed, QStringLiteral("/games/q/game.exe")},
    {"advice_hidden_no_file",
     "[Config]\r\nalwayshm=true\r\n",
     true,
     "/games/q/game.exe",
     AdviceCase::None,
     {}},
};

class GameAdvice : public ::testing::TestWithParam<std::tuple<const Edition*, AdviceCase>> {};

TEST_P(GameAdvice, AdvisesAsTheSettingsSay)
{
    const Edition& e = *std::get<0>(GetParam());
    const AdviceCase& c = std::get<1>(GetParam());
    WindowFixture fx;
    // Written before start(), which reads it. A null pointer leaves the folder without a file,
    // which is not the same as an empty file.
    if (c.ini)
        fx.writeFile(QStringLiteral("config.ini"), c.ini);
    TForm1& form = fx.start(e);
    // Counted after start(), so that logSince() returns just the lines the click adds.
    const qsizetype lines = fx.log().size();
    const QString chosen = QString::fromUtf8(c.chosen);
    fx.dialogs.expectOpenFile(chosen);
    int hrdirDuringMessage = 0;
    // Runs while the message is shown. The result starts at 0, so a message that never comes fails
    // the later check as well.
    auto during = [&] { hrdirDuringMessage = form.hrdir == QStringLiteral("/games/q/"); };
    // At most one message is queued. For None the script holds none, and one that appeared would
    // fail the test as unexpected.
    if (c.advice == AdviceCase::NoSettings)
        fx.dialogs.expectMessage(e.noSettingsAdvice, during);
    if (c.advice == AdviceCase::Changed)
        fx.dialogs.expectMessage(e.pathChangedAdvice, during);
    form.Button1->click();

    EXPECT_EQ(form.Edit1->text(), chosen);
    EXPECT_EQ(form.hrdir, QStringLiteral("/games/q/"));
    if (c.advice != AdviceCase::None) {
        EXPECT_EQ(hrdirDuringMessage, 1); // the new path is in force before the advice
    }
    const QStringList added = fx.logSince(lines);
    // The advice about missing settings shows a message but logs nothing, so it shares the empty
    // expectation with None.
    if (c.advice == AdviceCase::Changed) {
        EXPECT_EQ(added, QStringList({QStringLiteral("路径变更提示：原路径：") + c.oldPath,
                                      QStringLiteral("路径变更提示：新路径：") + chosen}));
    } else {
        EXPECT_EQ(added, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, GameAdvice,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kAdviceCases)),
                         EditionAndCaseName());

TEST_P(Selection, InteriorChoiceReplacesTheOneFromTheCommandLine)
{
    const QString first = fx.sourcePath(QStringLiteral("first.dif"));
    fx.makeFile(first, "1");
    TForm1& form = fx.start(e(), {first});
    // The edit shows the bare file name, while difpath keeps the path as it was given.
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("first.dif"));
    const QString log = fx.log().join(u'\n');
    fx.dialogs.expectOpenFile(QStringLiteral("/levels/城堡 2.dif"));
    form.Button2->click();
    EXPECT_EQ(form.difpath, QStringLiteral("/levels/城堡 2.dif"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("城堡 2.dif"));
    EXPECT_EQ(fx.log().join(u'\n'), log); // choosing an interior logs nothing
}

// The game remembered in config.ini and the interior from the command line
// are the current choices before either dialog was used.
TEST_P(Selection, EachDialogOpensWhereItsCurrentChoiceIs)
{
    const QString interior = fx.sourcePath(QStringLiteral("castle.dif"));
    fx.makeFile(interior, "1");
    fx.writeFile(QStringLiteral("config.ini"),
                 "[PathLoader]\r\ngamepath=" + fx.gamePath().toUtf8() +
                     "\r\n[Config]\r\nrememberpath=true\r\n");
    fx.start(e(), {interior});
    fx.dialogs.expectOpenFile(std::nullopt);
    fx.dialogs.expectOpenFile(std::nullopt);
    fx.form().Button1->click();
    fx.form().Button2->click();
    const auto& shown = fx.dialogs.openDialogsShown;
    ASSERT_EQ(shown.size(), 2u);
    // Compared as QDir, so that the spelling of the folder, such as a slash at its end, does not
    // matter.
    EXPECT_EQ(QDir(shown.at(0).initialDir), QDir(fx.gameDir()));
    EXPECT_EQ(QDir(shown.at(1).initialDir), QFileInfo(interior).dir());
}

// A relative interior from the command line lies beside the program.
TEST_P(Selection, InteriorDialogOpensBesideTheProgramForARelativeArgument)
{
    fx.writeFile(QStringLiteral("castle.dif"), "1");
    fx.start(e(), {QStringLiteral("castle.dif")});
    // The path stays relative in the form, so the folder has to be worked out when the dialog
    // opens.
    ASSERT_EQ(fx.form().difpath, QStringLiteral("castle.dif"));
    fx.dialogs.expectOpenFile(std::nullopt);
    fx.form().Button2->click();
    ASSERT_EQ(fx.dialogs.openDialogsShown.size(), 1u);
    EXPECT_EQ(QDir(fx.dialogs.openDialogsShown.at(0).initialDir), QDir(fx.programDir()));
}

// Choices whose folders are not there: each dialog opens where it was last
// used, not where the other one was.
TEST_P(Selection, EachDialogOpensWhereItWasLastUsed)
{
    TForm1& form = fx.start(e());
    // There is no config.ini, so choosing a game would otherwise bring up the advice, which this
    // script does not expect.
    form.alwayshm = 1;
    // Two rounds of game, then interior: the first sets the folders, the second is cancelled and
    // just shows where each dialog opens.
    fx.dialogs.expectOpenFile(QStringLiteral("/games/q/game.exe"));
    fx.dialogs.expectOpenFile(QStringLiteral("/levels/castle.dif"));
    fx.dialogs.expectOpenFile(std::nullopt);
    fx.dialogs.expectOpenFile(std::nullopt);
    form.Button1->click();
    form.Button2->click();
    form.Button1->click();
    form.Button2->click();
    const auto& shown = fx.dialogs.openDialogsShown;
    ASSERT_EQ(shown.size(), 4u);
    // The interior dialog was used in between, and the game dialog still returns to its own
    // folder.
    EXPECT_EQ(shown.at(2).initialDir, QStringLiteral("/games/q/"));
    EXPECT_EQ(shown.at(3).initialDir, QStringLiteral("/levels/"));
    // The working folder stays the program's own, wherever the dialogs have been.
    EXPECT_EQ(QDir::currentPath(), QDir(fx.programDir()).canonicalPath());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Selection, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
