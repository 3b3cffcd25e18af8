// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// interiortest-cli watch, as a user meets it:
// - the time from the last write of a save to the game's start, against
//   the settling time plus the press's own time (the press and the start
//   in this process, same files, same run): the watcher's own cost is the
//   difference (goal: at most 100 ms);
// - the processor time the watcher takes while nothing is saved, over
//   60 s (INTERIORTEST_IDLE_SECONDS to change), with change notices and
//   when polling, as a share of one core (goal: about zero with notices,
//   at most 1% polling).
// The game is the fake game; its record file's time is when it started.

#include "cli/watcher.h"
#include "editions/edition.h"
#include "editions/pressrules.h"
#include "launch/gamestart.h"
#include "launch/press.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <unistd.h>

namespace {

constexpr qint64 kInteriorBytes = 1 << 20;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Setup {
    QTemporaryDir root;
    QString program;
    QString gameFolder;
    QString game;
    QString interior;
    QString record;

    Setup()
    {
        const QString programFolder = root.filePath(QStringLiteral("program"));
        gameFolder = root.filePath(QStringLiteral("game"));
        QDir().mkpath(programFolder);
        QDir().mkpath(gameFolder + QStringLiteral("/quorvane/data/interiors"));
        QDir().mkpath(root.filePath(QStringLiteral("source")));
        program = programFolder + QStringLiteral("/interiortest-cli");
        QFile::copy(QStringLiteral(CLI_PATH), program);
        game = gameFolder + QStringLiteral("/game");
        QFile::copy(QStringLiteral(FAKEGAME_PATH), game);
        QFile config(programFolder + QStringLiteral("/config.ini"));
        if (config.open(QIODevice::WriteOnly))
            config.write("[PathLoader]\r\ngamepath=" + game.toUtf8() +
                         "\r\n\r\n[Config]\r\nrememberpath=true\r\n");
        interior = root.filePath(QStringLiteral("source/castle.dif"));
        record = gameFolder + QStringLiteral("/fakegame-record.txt");
        save('0');
    }

    // One save in place; returns the time of its last write.
    qint64 save(char fill) const
    {
        QFile file(interior);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(QByteArray(kInteriorBytes, fill));
        file.close();
        return nowMs();
    }

    // Waits for the game's record; the time it was written, or 0.
    qint64 gameStarted() const
    {
        for (int waited = 0; waited < 20000; ++waited) {
            const QFileInfo info(record);
            if (info.exists() && info.size() > 0)
                return info.lastModified().toMSecsSinceEpoch();
            QThread::msleep(1);
        }
        return 0;
    }

    std::unique_ptr<QProcess> watch(const QStringList& more) const
    {
        auto process = std::make_unique<QProcess>();
        process->start(program, QStringList{QStringLiteral("watch"), interior,
                                            QStringLiteral("--lang"), QStringLiteral("en")} +
                                    more);
        process->waitForStarted();
        while (!process->readAllStandardOutput().contains("Watching") &&
               process->waitForReadyRead(5000)) {
        }
        QThread::msleep(200);
        return process;
    }
};

// The press and the start, in this process: what the watcher adds its
// settling time to.
void BM_PressOwnTime(benchmark::State& state)
{
    Setup setup;
    const press::Rules rules = pressRules(englishEdition());
    qint64 total = 0;
    for (auto _ : state) {
        QFile::remove(setup.record);
        setup.save('a' + char(state.iterations() % 20));
        const qint64 began = nowMs();
        const press::Result result = press::press(setup.interior, setup.game, {}, rules);
        startGame(result.command, setup.game, QStringLiteral("castle.dif"), setup.gameFolder);
        const qint64 started = setup.gameStarted();
        total += started - began;
        state.SetIterationTime(double(started - began) / 1000.0);
    }
    state.counters["press_ms"] = double(total) / double(state.iterations());
    state.counters["settle_ms"] = Watcher::kSettleMs;
}
BENCHMARK(BM_PressOwnTime)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The last write of a save to the game's start, through the watcher.
void BM_SaveToGameStart(benchmark::State& state)
{
    Setup setup;
    const std::unique_ptr<QProcess> watcher = setup.watch({});
    qint64 total = 0;
    for (auto _ : state) {
        QFile::remove(setup.record);
        const qint64 written = setup.save('a' + char(state.iterations() % 20));
        const qint64 started = setup.gameStarted();
        total += started - written;
        state.SetIterationTime(double(started - written) / 1000.0);
        // The game has started; the next save is a new one.
        QThread::msleep(100);
    }
    watcher->kill();
    watcher->waitForFinished();
    state.counters["latency_ms"] = double(total) / double(state.iterations());
}
BENCHMARK(BM_SaveToGameStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Processor time of an idle watcher, as a share of one core.
double idleShare(const QStringList& more, int seconds)
{
    Setup setup;
    const std::unique_ptr<QProcess> watcher = setup.watch(more);
    auto ticks = [&] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(watcher->processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0LL;
        const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
        // After the name: state is field 3, utime 14, stime 15.
        return fields.value(12).toLongLong() + fields.value(13).toLongLong();
    };
    const long long before = ticks();
    QThread::sleep(seconds);
    const long long after = ticks();
    watcher->kill();
    watcher->waitForFinished();
    return double(after - before) / double(::sysconf(_SC_CLK_TCK)) / double(seconds);
}

int idleSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("INTERIORTEST_IDLE_SECONDS");
    return seconds > 0 ? seconds : 60;
}

void BM_IdleWithNotices(benchmark::State& state)
{
    double share = 0;
    for (auto _ : state)
        share = idleShare({}, idleSeconds());
    state.counters["core_percent"] = share * 100;
}
BENCHMARK(BM_IdleWithNotices)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdlePolling(benchmark::State& state)
{
    double share = 0;
    for (auto _ : state)
        share = idleShare({QStringLiteral("--poll")}, idleSeconds());
    state.counters["core_percent"] = share * 100;
}
BENCHMARK(BM_IdlePolling)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
