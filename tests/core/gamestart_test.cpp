// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/errormessage.h"
#include "../common/fakegame.h"
#include "core/apperror.h"
#include "launch/commandline.h"
#include "launch/gamestart.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/wait.h>
#endif

namespace {

// Starts a fake game through startGame and checks what reached it, or which error came back. The
// fake game appends its folder and arguments to a record file in its working directory, and
// waitForRecords polls that file because the game runs on its own. Failing starts are checked by
// comparing the raised message with one built from the expected system code. Windows has its own
// failure cases, while the other systems also cover relative paths and the choice of Wine.
const QString fakeGame = fakeGamePath();
const QString recordName = QStringLiteral("fakegame-record.txt");

struct Record {
    QString cwd;
    QStringList arguments;
    QString commandLine; // as the game received it, on Windows only
};

// The records the fake game has appended in folder, once count of them are
// complete, or what is there after ten seconds. This only waits for the
// game; it asserts nothing about how fast it comes.
std::vector<Record> waitForRecords(const QString& folder, int count)
{
    const QString path = QDir(folder).filePath(recordName);
    QDeadlineTimer deadline(10000);
    std::vector<Record> records;
    // Each pass reads the whole file again from the start, so a record that was half written in
    // one pass is picked up complete in a later one.
    for (;;) {
        records.clear();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            Record current;
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QString text = QString::fromUtf8(line);
                // A cwd line begins a fresh record, which keeps the arguments of an earlier game
                // out of the next one. The record counts only once its end line is there.
                if (text.startsWith(QStringLiteral("cwd=")))
                    current = Record{QDir::fromNativeSeparators(text.mid(4)), {}, {}};
                else if (text.startsWith(QStringLiteral("cmdline=")))
                    current.commandLine = text.mid(8);
                else if (text.startsWith(QStringLiteral("arg=")))
                    current.arguments << text.mid(4);
                else if (text == QStringLiteral("end"))
                    records.push_back(current);
            }
        }
        // After the deadline the list may be shorter than count, so callers check its size before
        // they index it.
        if (int(records.size()) >= count || deadline.hasExpired())
            return records;
        QThread::msleep(20);
    }
}

// The ASSERT macros only leave this helper, not the test that called it. The permissions are set
// outright, so without executable the file has no execute bit whatever the defaults are.
void writeFile(const QString& path, const QByteArray& bytes, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    ASSERT_TRUE(file.setPermissions(permissions));
}

// Sets PATH for one test, so that finding "wine" does not depend on the
// machine.
class PathGuard {
public:
    // The old value is saved in the initializer list, before the body overwrites it. PATH belongs
    // to the whole process, so the guard has to live until the last call that looks up a program.
    explicit PathGuard(const QString& path) : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
    }
    // Runs on an early return from a failed ASSERT too, so later tests get the old PATH back.
    ~PathGuard() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// Builds the command from the same path and name that are passed on beside it, so the two forms of
// the start agree.
void startFakeGame(const QString& gamePath, const QString& name, const QString& workingDirectory)
{
    startGame(buildTestCommand(gamePath, name), gamePath, name, workingDirectory);
}

struct NameCase {
    const char* name;
    const char* interior;
};

class GameStartArguments : public testing::TestWithParam<NameCase> {};

} // namespace

TEST_P(GameStartArguments, ArriveAsTwoArgumentsInTheGamesWorkingDirectory)
{
    const QString name = QString::fromUtf8(GetParam().interior);
    QTemporaryDir work;
    // The game directory as the tool keeps it, with a trailing delimiter.
    startFakeGame(fakeGame, name, work.path() + u'/');

    const std::vector<Record> records = waitForRecords(work.path(), 1);
    ASSERT_EQ(records.size(), 1u);
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link, while the game reports the folder it really runs in.
    EXPECT_EQ(records[0].cwd, QDir(work.path()).canonicalPath());
    // The name must come through as one argument whatever it contains. Split at blanks, "my big
    // castle.dif" would give four arguments with -test in place of two.
    EXPECT_EQ(records[0].arguments, (QStringList{QStringLiteral("-test"), name}));
#ifdef Q_OS_WIN
    // The game gets the command line exactly as built, and the C runtime
    // splits it back into the same two arguments.
    EXPECT_EQ(records[0].commandLine, buildTestCommand(fakeGame, name));
#endif
}

// Blanks, quotes and backslashes are the characters that quoting on a command line can damage, and
// the Chinese name shows that text outside ASCII survives.
INSTANTIATE_TEST_SUITE_P(
    Names, GameStartArguments,
    testing::Values(NameCase{"Plain", "castle.dif"}, NameCase{"Blanks", "my big castle.dif"},
                    NameCase{"Chinese", "城堡 模型.dif"}, NameCase{"Quote", R"(say "hi".dif)"},
                    NameCase{"Backslash", R"(back\slash .dif)"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(GameStart, EachStartIsAnotherGameAndNoneIsLeftToReap)
{
    QTemporaryDir work;
    // Both starts use the same folder and name, so two records can only come from two separate
    // games appending to one file.
    startFakeGame(fakeGame, QStringLiteral("a.dif"), work.path());
    startFakeGame(fakeGame, QStringLiteral("a.dif"), work.path());

    EXPECT_EQ(waitForRecords(work.path(), 2).size(), 2u);
#ifndef Q_OS_WIN
    // The games were handed to the system, not left as our children.
    int status = 0;
    // waitpid gives -1 with ECHILD only if this process has no child at all. A game still running
    // as a child would give 0, and a finished one that nobody waited for would give its process
    // id.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
#endif
}

#ifdef Q_OS_WIN

struct WindowsStartFailure {
    const char* name;
    const char* game; // relative to a fresh folder; "fakegame" is the real one
    const char* workingDirectory;
    QByteArray content; // of the game file; empty: no file
    int code;
};

class WindowsGameStartFailure : public testing::TestWithParam<WindowsStartFailure> {};

// Only the folder "work" is created, so a case that names another working directory runs into a
// missing one. The expected message holds the full command as well as the code.
TEST_P(WindowsGameStartFailure, RaisesTheSystemsCode)
{
    const WindowsStartFailure& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("work"));
    const QString game =
        QByteArray(c.game) == "fakegame" ? fakeGame : folder.filePath(QString::fromUtf8(c.game));
    if (!c.content.isEmpty())
        writeFile(game, c.content, false);
    const QString work = folder.filePath(QString::fromUtf8(c.workingDirectory));
    const QString name = QStringLiteral("a.dif");
    const QString command = buildTestCommand(game, name);

    EXPECT_EQ(messageOf([&] { startGame(command, game, name, work); }),
              errors::failedToExecute(command, c.code));
    // No record in the working directory shows that the game did not run before the error was
    // raised.
    EXPECT_FALSE(QFile::exists(QDir(work).filePath(recordName)));
}

// The codes are the system's own: ERROR_FILE_NOT_FOUND, ERROR_DIRECTORY and
// ERROR_BAD_EXE_FORMAT.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsGameStartFailure,
    testing::Values(WindowsStartFailure{"MissingProgram", "gone.exe", "work", {}, 2},
                    WindowsStartFailure{"MissingWorkingDirectory", "fakegame", "gone", {}, 267},
                    WindowsStartFailure{"NotAProgram", "plain.exe", "work", "data", 193}),
    [](const testing::TestParamInfo<WindowsStartFailure>& info) {
        return std::string(info.param.name);
    });

#else

// The current directory is the game's own folder, while the game is to run in another one. Looked
// up from there, "./" and the file name would find nothing, so the path has to be resolved against
// the caller's directory.
TEST(GameStart, RelativeGamePathMeansTheSameFileAsToTheTool)
{
    QTemporaryDir work;
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(fakeGame).absolutePath()));
    const QString relative = QFileInfo(fakeGame).fileName();
    startFakeGame(QStringLiteral("./") + relative, QStringLiteral("a.dif"), work.path());
    // The current directory is shared by the whole process, so it is put back as soon as the start
    // has returned.
    QDir::setCurrent(savedCurrent);

    EXPECT_EQ(waitForRecords(work.path(), 1).size(), 1u);
}

// A copy of the fake game takes the name wine, so the record shows exactly the arguments that Wine
// would receive: the game's path first, then -test and the name.
TEST(GameStart, WindowsProgramRunsThroughWineFromPath)
{
    QTemporaryDir bin;
    QTemporaryDir work;
    ASSERT_TRUE(QFile::copy(fakeGame, bin.filePath("wine")));
    const QString game = work.filePath("game.exe");
    // No execute bit is needed here, because the program that gets executed is wine and the game
    // is only its argument.
    writeFile(game, "MZ\x90 not really a program", false);
    PathGuard path(bin.path());

    startFakeGame(game, QStringLiteral("my castle.dif"), work.path());

    const std::vector<Record> records = waitForRecords(work.path(), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments,
              (QStringList{game, QStringLiteral("-test"), QStringLiteral("my castle.dif")}));
}

struct StartFailure {
    const char* name;
    const char* game; // relative to a fresh folder; "fakegame" is the real one
    const char* workingDirectory;
    // May be empty when the case needs no files. It is tested before the call, as calling an empty
    // std::function throws.
    std::function<void(const QString& folder)> prepare;
    int code;
};

class GameStartFailure : public testing::TestWithParam<StartFailure> {};

TEST_P(GameStartFailure, RaisesTheSystemsCode)
{
    const StartFailure& c = GetParam();
    QTemporaryDir folder;
    QTemporaryDir emptyBin; // no wine on PATH
    ASSERT_TRUE(QDir(folder.path()).mkdir("work"));
    if (c.prepare)
        c.prepare(folder.path());
    const QString game =
        QByteArray(c.game) == "fakegame" ? fakeGame : folder.filePath(QString::fromUtf8(c.game));
    const QString work = folder.filePath(QString::fromUtf8(c.workingDirectory));
    const QString name = QStringLiteral("a b.dif");
    const QString command = buildTestCommand(game, name);
    // Set after the files are prepared and kept to the end of the test, so a Wine installed on the
    // machine cannot turn an expected failure into a start.
    PathGuard path(emptyBin.path());

    EXPECT_EQ(messageOf([&] { startGame(command, game, name, work); }),
              errors::failedToExecute(command, c.code));
    EXPECT_FALSE(QFile::exists(QDir(work).filePath(recordName)));
}

// A missing program and a missing working directory both give ENOENT. The Windows program is made
// executable on purpose: without that bit the start would stop at EACCES, as in NotExecutable, and
// never reach ENOEXEC.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameStartFailure,
    testing::Values(
        StartFailure{"MissingProgram", "gone.exe", "work", nullptr, ENOENT},
        StartFailure{"MissingWorkingDirectory", "fakegame", "gone", nullptr, ENOENT},
        // Without any execute bit exec fails for root as well.
        StartFailure{"NotExecutable", "plain.exe", "work",
                     [](const QString& f) { writeFile(f + "/plain.exe", "data", false); }, EACCES},
        StartFailure{"Folder", "sub", "work", [](const QString& f) { QDir(f).mkdir("sub"); },
                     EACCES},
        StartFailure{"WindowsProgramWithoutWine", "game.exe", "work",
                     [](const QString& f) { writeFile(f + "/game.exe", "MZ\x90\0", true); },
                     ENOEXEC}),
    [](const testing::TestParamInfo<StartFailure>& info) { return std::string(info.param.name); });

struct InvocationCase {
    const char* name;
    QByteArray content; // empty: no file at all
    bool wineOnPath;
    bool throughWine;
};

class Invocation : public testing::TestWithParam<InvocationCase> {};

// Only asks gameInvocation for its choice and starts nothing, so the wine script just has to exist
// and be executable.
TEST_P(Invocation, ChoosesWineOnlyForAWindowsProgramWithWineAtHand)
{
    const InvocationCase& c = GetParam();
    QTemporaryDir bin;
    QTemporaryDir folder;
    const QString wine = bin.filePath("wine");
    writeFile(wine, "#!/bin/sh\n", true);
    // PATH still names the folder, which is now empty, so the lookup fails as on a machine without
    // Wine.
    if (!c.wineOnPath)
        QFile::remove(wine);
    // The file is called game.exe in every case, so the result has to depend on the content and
    // not on the suffix.
    const QString game = folder.filePath("game.exe");
    if (!c.content.isEmpty())
        writeFile(game, c.content, false);
    PathGuard path(bin.path());

    const GameInvocation invocation = gameInvocation(game, QStringLiteral("x y.dif"));

    const QStringList testArguments{QStringLiteral("-test"), QStringLiteral("x y.dif")};
    if (c.throughWine) {
        // The program is the full path of the wine that was found on PATH, not the bare name.
        EXPECT_EQ(invocation.program, wine);
        EXPECT_EQ(invocation.arguments, QStringList{game} + testArguments);
    } else {
        EXPECT_EQ(invocation.program, game);
        EXPECT_EQ(invocation.arguments, testArguments);
    }
}

// The bytes "MZ" must stand at the very start and in capitals, and a file of one byte is too short
// to match. A missing file counts as native, so the later start reports it under its own path. The
// ELF literal is split because E is a hex digit and would otherwise be read as part of the \x7f
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Invocation,
    testing::Values(InvocationCase{"WindowsProgram", "MZ\x90\0", true, true},
                    InvocationCase{"OnlyTheSignature", "MZ", true, true},
                    InvocationCase{"WindowsProgramNoWine", "MZ\x90\0", false, false},
                    InvocationCase{"NativeProgram",
                                   "\x7f"
                                   "ELF",
                                   true, false},
                    InvocationCase{"SignatureNotAtTheStart", " MZ", true, false},
                    InvocationCase{"LowerCase", "mz", true, false},
                    InvocationCase{"OneByte", "M", true, false},
                    InvocationCase{"NoFile", "", true, false}),
    [](const testing::TestParamInfo<InvocationCase>& info) {
        return std::string(info.param.name);
    });

#endif
