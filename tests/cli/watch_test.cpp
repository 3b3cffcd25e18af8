// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `interiortest-cli watch`: a real file saved the ways editors and
// converters save it. Every row counts the presses and the games started,
// and the game records the interior it found placed, so that a press of a
// half-written file shows.
#include "clifixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kPressed = QStringLiteral("Saved: testing it.");
// The line that ends a press's placement (the window's own).
const QString kPlaced = QStringLiteral("cmdtext调试内容：");
constexpr int kPauseMs = 150; // between the pieces of one save, under the settling time
// Between two saves that are each to replace the other's copy: two saves
// within two seconds cannot be told from an edit made in the game's folder
// (a file system may keep times in two-second steps and say otherwise), so
// the press keeps the copy there and tests it, and a user's saves lie further
// apart.
constexpr int kApartMs = 2100;

// A game that records the interior it was given (its bytes, as placed) and
// its process ID, and stays running as long as the file "stay" says.
void installRecordingGame(CliFixture& fx, int staySeconds)
{
    CliFixture::writeFile(
        fx.gamePath(), "#!/bin/sh\n"
                       "placed=$(cat \"quorvane/data/interiors/$2\")\n"
                       "printf 'pid=%s\\n%s\\nend\\n' \"$$\" \"$placed\" >> fakegame-record.txt\n"
                       "exec sleep " +
                           QByteArray::number(staySeconds) + "\n");
    QFile::setPermissions(fx.gamePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A save in three pieces with pauses: in place, or into a temporary file
// renamed over the interior at the end.
enum class Save { InPlace, ThroughRename };

QByteArray saveContent(int n)
{
    return "save" + QByteArray::number(n) + ":" + QByteArray(3000, 'a') + QByteArray(3000, 'b') +
           "|done";
}

void save(const QString& path, int n, Save how)
{
    const QByteArray content = saveContent(n);
    const QString target = how == Save::InPlace ? path : path + QStringLiteral(".tmp~");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const qsizetype third = content.size() / 3;
    for (int piece = 0; piece < 3; ++piece) {
        const qsizetype from = piece * third;
        const qsizetype size = piece == 2 ? content.size() - from : third;
        ASSERT_EQ(file.write(content.mid(from, size)), size);
        ASSERT_TRUE(file.flush());
        if (piece < 2)
            QThread::msleep(kPauseMs);
    }
    file.close();
    if (how == Save::ThroughRename) {
        ASSERT_EQ(
            std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
            0);
    }
}

class Watching {
public:
    Watching(CliFixture& fx, const QStringList& arguments) : m_process(fx.start(arguments)) {}
    ~Watching()
    {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }

    // All it has written so far: QProcess reads the pipe only when asked.
    const QString& out()
    {
        while (m_process->state() == QProcess::Running && m_process->waitForReadyRead(20)) {
        }
        m_out += QString::fromUtf8(m_process->readAllStandardOutput());
        return m_out;
    }

    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > timeoutMs)
                return false;
            m_process->waitForReadyRead(50);
        }
        return true;
    }

    bool waitForText(const QString& text, int count = 1)
    {
        return waitFor([&] { return out().count(text) >= count; });
    }

    int presses() { return int(out().count(kPressed)); }

    // Ctrl+C, and what the program said to it.
    int interrupt()
    {
        ::kill(pid_t(m_process->processId()), SIGINT);
        if (!m_process->waitForFinished(10000))
            return -1;
        out();
        return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    }

private:
    std::unique_ptr<QProcess> m_process;
    QString m_out;
};

// The fake game's records: the process ID and the interior it found.
struct Played {
    qint64 pid;
    QByteArray interior;
};

QList<Played> played(const CliFixture& fx)
{
    QFile record(fx.gameFolder() + QStringLiteral("/fakegame-record.txt"));
    QList<Played> result;
    if (!record.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = record.readAll().split('\n');
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        result.append({lines.at(i).mid(4).toLongLong(), lines.at(i + 1)});
    return result;
}

bool processRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

void endGames(const CliFixture& fx)
{
    for (const Played& game : played(fx))
        ::kill(pid_t(game.pid), SIGKILL);
}

// Saves once, waits for the game the press started, and saves again while
// it still runs.
void saveTwiceWhileTheGameRuns(Watching& w, const QString& path)
{
    save(path, 1, Save::InPlace);
    ASSERT_TRUE(w.waitForText(QStringLiteral("The game was started.")));
    QThread::msleep(kApartMs);
    save(path, 2, Save::ThroughRename);
}

struct WatchCase {
    const char* name;
    QStringList options;
    int staySeconds;
    // Saves the interior (already there, as save 0) the row's way.
    std::function<void(Watching&, const QString& interior)> saves;
    int presses;
    int starts;
    const char* said; // a line the row must show; empty for none
    int lastSave;     // the save that must end up placed
};

const WatchCase kCases[] = {
    {"in_place_three_pieces",
     {},
     0,
     [](Watching&, const QString& path) { save(path, 1, Save::InPlace); },
     1,
     1,
     "",
     1},
    {"in_place_three_pieces_polling",
     {"--poll"},
     0,
     [](Watching&, const QString& path) { save(path, 1, Save::InPlace); },
     1,
     1,
     "looked at once a second",
     1},
    {"temporary_file_and_rename",
     {},
     0,
     [](Watching&, const QString& path) { save(path, 1, Save::ThroughRename); },
     1,
     1,
     "",
     1},
    {"vanishes_and_returns",
     {},
     0,
     [](Watching& w, const QString& path) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(w.waitForText(QStringLiteral("is gone")));
         save(path, 1, Save::InPlace);
         ASSERT_TRUE(w.waitForText(QStringLiteral("is back")));
     },
     1,
     1,
     "is gone; waiting for it to return",
     1},
    {"twice_while_the_game_runs",
     {},
     30,
     saveTwiceWhileTheGameRuns,
     2,
     1,
     "restart the game to load it",
     2},
    {"twice_while_the_game_runs_restart",
     {"--restart"},
     30,
     saveTwiceWhileTheGameRuns,
     2,
     2,
     "Ending the game this tool started",
     2},
};

class Watch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(Watch, EverySaveIsPressedOnceAndWhole)
{
    const WatchCase& c = GetParam();
    CliFixture fx;
    installRecordingGame(fx, c.staySeconds);
    fx.rememberGame(fx.gamePath());
    const QString interior = fx.sourceFolder() + QStringLiteral("/城堡.dif");
    CliFixture::writeFile(interior, saveContent(0));

    {
        Watching w(fx, QStringList{QStringLiteral("watch"), interior, QStringLiteral("--lang"),
                                   QStringLiteral("en")} +
                           c.options);
        ASSERT_TRUE(w.waitForText(QStringLiteral("Watching"))) << w.out().toStdString();
        QThread::msleep(200);
        c.saves(w, interior);
        // A press syncs the copy to the disk, which may take a while.
        EXPECT_TRUE(w.waitFor([&] { return w.out().count(kPlaced) >= c.presses; }, 30000))
            << w.out().toStdString();
        EXPECT_TRUE(w.waitFor([&] { return played(fx).size() >= c.starts; }));
        // Time enough for a stray second press to show.
        QThread::msleep(1500);
        EXPECT_EQ(w.presses(), c.presses) << w.out().toStdString();
        if (*c.said) {
            EXPECT_TRUE(w.out().contains(QString::fromUtf8(c.said))) << w.out().toStdString();
        }

        const QList<Played> games = played(fx);
        EXPECT_EQ(games.size(), c.starts);
        for (const Played& game : games)
            EXPECT_TRUE(game.interior.endsWith("|done")) << game.interior.left(40).toStdString();
        EXPECT_EQ(QFile(fx.interiorsFolder() + QStringLiteral("/城堡.dif")).size(),
                  saveContent(c.lastSave).size());
        {
            QFile placed(fx.interiorsFolder() + QStringLiteral("/城堡.dif"));
            ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
            EXPECT_EQ(placed.readAll(), saveContent(c.lastSave));
        }
        // Restarting ends the game it started first, and only that one.
        if (c.starts == 2 && games.size() == 2) {
            EXPECT_FALSE(processRuns(games.at(0).pid));
            EXPECT_TRUE(processRuns(games.at(1).pid));
        }
        if (c.staySeconds > 0 && c.starts == 1 && !games.isEmpty()) {
            EXPECT_TRUE(processRuns(games.at(0).pid)); // never a second game beside it
        }

        EXPECT_EQ(w.interrupt(), 0);
        EXPECT_TRUE(w.out().contains(QStringLiteral("Stopped watching."))) << w.out().toStdString();
    }
    // Ctrl+C leaves nothing but the interior in the game's folder, and the
    // game it started running.
    EXPECT_EQ(QDir(fx.interiorsFolder())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("城堡.dif")});
    endGames(fx);
}

INSTANTIATE_TEST_SUITE_P(Saves, Watch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
