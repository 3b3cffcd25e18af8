// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `interiortest-cli test`: one exit status for each kind of failure, and a
// game's folder that every failure leaves as it found it.
#include "clifixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs the console program as a child process and checks its exit status, its words and what it
// did to the game's folder. Each row of kCases prepares a fresh CliFixture and returns the
// arguments; the Status test then takes a snapshot of the game folder, runs the program and
// compares. The order matters: what a row arranges belongs to the state that a failure must keep.
// Two tests outside the table cover the Chinese messages and the help and version options.
struct StatusCase {
    const char* name;
    // Prepares the folders and returns the arguments.
    std::function<QStringList(CliFixture&)> arrange;
    // In the rows, 0 is success, 2 wrong arguments, 3 the game or config.ini, 4 the interior, 5
    // placing the interior and 6 starting the game.
    int status;
    const char* said; // a piece of what standard error (or output) says
    // Also false for rows that succeed without a start, such as print_command and no_start.
    bool started;     // the game is started
    // Needs a user whom permissions stop: root writes anyway.
    bool unprivileged = false;
};

// Writes 14 bytes, the size the test later expects of the placed copy.
QString interior(CliFixture& fx, const QString& name = QStringLiteral("城堡.dif"))
{
    const QString path = fx.sourceFolder() + u'/' + name;
    CliFixture::writeFile(path, "interior bytes");
    return path;
}

// Overwrites config.ini, so rows that need another configuration build their arguments themselves.
// The additions come last, so "--game" alone really has no value after it.
QStringList test(CliFixture& fx, const QStringList& more = {})
{
    fx.rememberGame(fx.gamePath());
    return QStringList{QStringLiteral("test"), interior(fx), QStringLiteral("--lang"),
                       QStringLiteral("en")} +
           more;
}

const StatusCase kCases[] = {
    {"started", [](CliFixture& fx) { return test(fx); }, 0, "The game was started.", true},
    {"relative_interior",
     [](CliFixture& fx) {
         fx.rememberGame(fx.gamePath());
         // Called only to write the file; the argument below is the bare name, found through the
         // working directory.
         interior(fx);
         return QStringList{"test", "城堡.dif", "--lang", "en"};
     },
     0, "The game was started.", true},
    {"print_command", [](CliFixture& fx) { return test(fx, {"--print-command"}); }, 0,
     "\" -test 城堡.dif", false},
    {"no_start", [](CliFixture& fx) { return test(fx, {"--no-start"}); }, 0, "cmdtext", false},
    {"game_given",
     [](CliFixture& fx) {
         // No config.ini is written here, so the path can come only from --game.
         return QStringList{"test", interior(fx), "--game", fx.gamePath(), "--lang", "en"};
     },
     0, "The game was started.", true},
    {"no_arguments",
     [](CliFixture&) {
         return QStringList{"--lang", "en"};
     },
     2, "Name the interior", false},
    {"unknown_command",
     [](CliFixture&) {
         // Neither x.dif nor a config.ini exists, so status 2 also shows that the arguments are
         // judged before the files.
         return QStringList{"tset", "x.dif", "--lang", "en"};
     },
     2, "Unknown command", false},
    {"unknown_option", [](CliFixture& fx) { return test(fx, {"--fast"}); }, 2, "Unknown option",
     false},
    {"two_files", [](CliFixture& fx) { return test(fx, {"other.dif"}); }, 2, "one too many", false},
    {"game_option_without_value", [](CliFixture& fx) { return test(fx, {"--game"}); }, 2,
     "needs a value", false},
    {"bad_language",
     [](CliFixture&) {
         return QStringList{"test", "x.dif", "--lang", "fr"};
     },
     2, "--lang takes zh or en", false},
    {"no_config",
     [](CliFixture& fx) {
         return QStringList{"test", interior(fx), "--lang", "en"};
     },
     3, "No game is set", false},
    {"config_names_no_game",
     [](CliFixture& fx) {
         fx.writeConfig("[Config]\r\nrememberpath=true\r\n");
         return QStringList{"test", interior(fx), "--lang", "en"};
     },
     3, "No game is set", false},
    {"path_not_remembered",
     [](CliFixture& fx) {
         // The path is valid and the game is there; only rememberpath=false makes it count as not
         // set.
         fx.writeConfig("[PathLoader]\r\ngamepath=" + fx.gamePath().toUtf8() +
                        "\r\n\r\n[Config]\r\nrememberpath=false\r\n");
         return QStringList{"test", interior(fx), "--lang", "en"};
     },
     3, "No game is set", false},
    {"config_unreadable",
     [](CliFixture& fx) {
         // A folder in the file's place cannot be read even by root. The game is given by option,
         // yet the status is still 3: an unreadable config.ini is not passed over.
         QDir().mkpath(fx.programFolder() + QStringLiteral("/config.ini"));
         return QStringList{"test", interior(fx), "--game", fx.gamePath(), "--lang", "en"};
     },
     3, "cannot be read", false},
    {"game_missing",
     [](CliFixture& fx) {
         fx.rememberGame(fx.gameFolder() + QStringLiteral("/gone"));
         return QStringList{"test", interior(fx), "--lang", "en"};
     },
     3, "is not there", false},
    {"interior_missing",
     [](CliFixture& fx) {
         fx.rememberGame(fx.gamePath());
         return QStringList{"test", fx.sourceFolder() + "/无.dif", "--lang", "en"};
     },
     4, "is not there", false},
    {"interior_is_folder",
     [](CliFixture& fx) {
         fx.rememberGame(fx.gamePath());
         // The folder's name ends in .dif, so the suffix cannot be what the program objects to.
         QDir().mkpath(fx.sourceFolder() + "/目录.dif");
         return QStringList{"test", fx.sourceFolder() + "/目录.dif", "--lang", "en"};
     },
     4, "is a folder", false},
    {"interior_empty_name",
     [](CliFixture& fx) {
         fx.rememberGame(fx.gamePath());
         // An empty name is still an argument, so this is status 4 and not the 2 of a missing one.
         return QStringList{"test", "", "--lang", "en"};
     },
     4, "is not there", false},
    {"interior_not_dif",
     [](CliFixture& fx) {
         fx.rememberGame(fx.gamePath());
         // The file exists under this very name; only the upper-case suffix is refused.
         return QStringList{"test", interior(fx, QStringLiteral("城堡.DIF")), "--lang", "en"};
     },
     4, "must end in .dif", false},
    {"no_interiors_folder",
     [](CliFixture& fx) {
         QDir(fx.interiorsFolder()).removeRecursively();
         return test(fx);
     },
     5, "No such file or directory", false},
    {"unwritable_interiors_folder",
     [](CliFixture& fx) {
         // The folder can still be entered and listed, but takes no new entry. The fixture's
         // destructor gives the permission back.
         QFile::setPermissions(fx.interiorsFolder(), QFile::ReadOwner | QFile::ExeOwner);
         return test(fx);
     },
     5, "Permission denied", false, true},
    {"file_size_limit",
     [](CliFixture& fx) {
         // As a full disk: the copy's write fails part way.
         fx.limitFileSize(8);
         // Of the interior's 14 bytes only 8 fit. The write beyond raises SIGXFSZ, which ends a
         // program that leaves it at its default; run() would then report -1 instead of 5.
         return test(fx);
     },
     5, "File too large", false},
    {"game_cannot_run",
     [](CliFixture& fx) {
         CliFixture::writeFile(fx.gamePath(), "not a program");
         // Without any execute bit not even root can start the file, so this row needs no
         // unprivileged user.
         QFile::setPermissions(fx.gamePath(), QFile::ReadOwner | QFile::WriteOwner);
         return test(fx);
     },
     6, "could not be started", false},
};

class Status : public ::testing::TestWithParam<StatusCase> {};

TEST_P(Status, OneStatusForEachKindOfFailure)
{
    const StatusCase& c = GetParam();
    if (c.unprivileged && geteuid() == 0)
        GTEST_SKIP() << "root writes anyway: scripts/test-unprivileged runs this as nobody";
    CliFixture fx;
    const QStringList arguments = c.arrange(fx);
    // Taken after the row's preparations, so a folder it removed or a game it replaced is not held
    // against the program.
    const auto before = fx.gameFolderState();
    const CliFixture::Run run = fx.run(arguments);
    EXPECT_EQ(run.status, c.status) << run.out.toStdString() << run.err.toStdString();
    const QString where = c.status == 0 ? run.out : run.err;
    EXPECT_TRUE(where.contains(QString::fromUtf8(c.said))) << where.toStdString();
    // A game that cannot be started finds the interior placed, as after
    // the window's press; every other failure changes nothing.
    if (c.status != 0 && c.status != 6) {
        EXPECT_EQ(fx.gameFolderState(), before);
        // Status 5 and above may follow log lines already printed; an earlier failure must leave
        // standard output empty.
        EXPECT_TRUE(run.out.isEmpty() || c.status >= 5) << run.out.toStdString();
    }
    if (c.started) {
        QElapsedTimer waited;
        waited.start();
        // The game is a process of its own and may write its record after the console program has
        // ended, so its record is awaited for up to 10 seconds.
        while (fx.gameStarts() < 1 && waited.elapsed() < 10000)
            QThread::msleep(20);
        EXPECT_EQ(fx.gameStarts(), 1);
        EXPECT_EQ(QFile(fx.interiorsFolder() + QStringLiteral("/城堡.dif")).size(), 14);
    } else {
        // After a success, a game started by mistake gets 300 ms to leave a record; after a
        // failure the count is taken at once.
        QThread::msleep(c.status == 0 ? 300 : 0);
        EXPECT_EQ(fx.gameStarts(), 0);
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Test, Status, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The messages speak the language asked for; the log lines stay the
// window's own.
TEST(Language, ChineseMessagesAndTheWindowsLogLines)
{
    CliFixture fx;
    fx.rememberGame(fx.gamePath());
    const QString path = fx.sourceFolder() + QStringLiteral("/城堡.dif");
    CliFixture::writeFile(path, "x");
    // --print-command keeps the game from starting, but the interior is still copied, as the
    // message checked below shows.
    const CliFixture::Run run = fx.run({"test", path, "--lang", "zh", "--print-command"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("检测存在目录："))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("复制成功"))) << run.out.toStdString();
    // Uses the config.ini of the first run again, so only the missing interior can fail.
    const CliFixture::Run missing = fx.run({"test", fx.sourceFolder() + "/无.dif", "--lang", "zh"});
    EXPECT_EQ(missing.status, 4);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("不存在"))) << missing.err.toStdString();
}

TEST(Usage, HelpAndVersion)
{
    // No config.ini is written, so both options must succeed without a game being set.
    CliFixture fx;
    const CliFixture::Run help = fx.run({"--help", "--lang", "en"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Exit status"))) << help.out.toStdString();
    const CliFixture::Run version = fx.run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("interiortest-cli 1.")))
        << version.out.toStdString();
}

} // namespace
