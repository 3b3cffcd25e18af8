// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file work and the start of one test press: the interior copied over
// the one in the game's folder through a temporary file, then the game
// started detached. Compared, in the same run, with a plain copy (remove the
// old file, QFile::copy) and QProcess::startDetached, and with that plain
// copy made durable (its data and its folder synced), the fair floor for a
// copy that must survive a power cut. Interiors of 1, 64 and
// 512 MiB; besides time, the growth of the peak resident memory that one
// press of each size causes (measured in a forked child, so that each size
// starts from the same peak), which should not depend on the size. At
// 1 MiB the copy and the start are also timed apart.

#include "launch/commandline.h"
#include "launch/filecopy.h"
#include "launch/gamestart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString fakeGame = QStringLiteral(FAKEGAME_PATH);
const QString interiorName = QStringLiteral("castle.dif");

struct Folders {
    QTemporaryDir root;
    QString game;      // the game's folder, working directory of the fake game
    QString interiors; // its interiors folder
    std::map<qint64, QString> sources;
};

Folders& folders()
{
    static Folders f = [] {
        Folders made;
        made.game = made.root.filePath(QStringLiteral("game"));
        made.interiors = made.game + QStringLiteral("/quorvane/data/interiors");
        QDir().mkpath(made.interiors);
        return made;
    }();
    return f;
}

// The chosen interior of the given size, written once per run.
QString source(qint64 size)
{
    Folders& f = folders();
    auto found = f.sources.find(size);
    if (found != f.sources.end())
        return found->second;
    const QString path = f.root.filePath(QStringLiteral("chosen-%1.dif").arg(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& b : block)
        b = char(generator.bounded(256));
    for (qint64 left = size; left > 0; left -= block.size())
        file.write(block.constData(), std::min<qint64>(left, block.size()));
    file.close();
    f.sources.emplace(size, path);
    return path;
}

QString destination()
{
    return folders().interiors + u'/' + interiorName;
}

void press(const QString& chosen)
{
    copyFileReplacing(chosen, destination());
    startGame(buildTestCommand(fakeGame, interiorName), fakeGame, interiorName,
              folders().game + u'/');
}

void plainPress(const QString& chosen)
{
    QFile::remove(destination());
    if (!QFile::copy(chosen, destination()))
        std::abort();
    if (!QProcess::startDetached(fakeGame, {QStringLiteral("-test"), interiorName}, folders().game))
        std::abort();
}

// The plain copy, then its bytes and its name put on the disk, as a copy
// that must survive a power cut needs at the least.
void plainDurableCopy(const QString& chosen)
{
    QFile::remove(destination());
    if (!QFile::copy(chosen, destination()))
        std::abort();
    const int file = ::open(QFile::encodeName(destination()).constData(), O_RDONLY | O_CLOEXEC);
    const int folder =
        ::open(QFile::encodeName(folders().interiors).constData(), O_RDONLY | O_DIRECTORY);
    if (file < 0 || folder < 0 || ::fdatasync(file) != 0 || ::fsync(folder) != 0)
        std::abort();
    ::close(file);
    ::close(folder);
}

void plainDurablePress(const QString& chosen)
{
    plainDurableCopy(chosen);
    if (!QProcess::startDetached(fakeGame, {QStringLiteral("-test"), interiorName}, folders().game))
        std::abort();
}

long maxRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How far one press raises the peak resident memory, in KiB, measured in a
// child so that the peaks of earlier runs do not hide it.
long peakGrowthKiB(void (*action)(const QString&), const QString& chosen)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const long before = maxRssKiB();
        action(chosen);
        const long growth = maxRssKiB() - before;
        (void)!write(fds[1], &growth, sizeof growth);
        _exit(0);
    }
    close(fds[1]);
    long growth = -1;
    (void)!read(fds[0], &growth, sizeof growth);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return growth;
}

void run(benchmark::State& state, void (*action)(const QString&))
{
    const qint64 size = state.range(0) << 20;
    const QString chosen = source(size);
    action(chosen); // the file cache warm and the destination present for both
    sync();         // dirty pages of earlier runs must not be written back on our time
    for (auto _ : state)
        action(chosen);
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_growth_KiB"] = double(peakGrowthKiB(action, chosen));
    // The fake game appends a record per start; keep the file small.
    QFile::remove(folders().game + QStringLiteral("/fakegame-record.txt"));
}

void BM_Press(benchmark::State& state)
{
    run(state, press);
}

void BM_PlainCopyAndStartDetached(benchmark::State& state)
{
    run(state, plainPress);
}

// The two halves apart, at the smallest size, to see where a press spends
// its time when the file is small.
void copyOnly(const QString& chosen)
{
    copyFileReplacing(chosen, destination());
}

// The copy that keeps the file it replaces (a newer edit under
// always-overwrite): the kept file is removed again within the round (one
// unlink), so that each round finds one file in the game's folder.
void keptCopyOnly(const QString& chosen)
{
    const QString kept = copyFileReplacing(chosen, destination(),
                                           [](const QDateTime&, const QString&) { return true; });
    QFile::remove(kept);
}

void plainCopyOnly(const QString& chosen)
{
    QFile::remove(destination());
    if (!QFile::copy(chosen, destination()))
        std::abort();
}

void startOnly(const QString&)
{
    startGame(buildTestCommand(fakeGame, interiorName), fakeGame, interiorName,
              folders().game + u'/');
}

void startDetachedOnly(const QString&)
{
    if (!QProcess::startDetached(fakeGame, {QStringLiteral("-test"), interiorName}, folders().game))
        std::abort();
}

void BM_CopyOnly(benchmark::State& state)
{
    run(state, copyOnly);
}

void BM_KeptCopyOnly(benchmark::State& state)
{
    run(state, keptCopyOnly);
}

void BM_PlainCopyOnly(benchmark::State& state)
{
    run(state, plainCopyOnly);
}

void BM_PlainDurableCopyOnly(benchmark::State& state)
{
    run(state, plainDurableCopy);
}

void BM_PlainDurableCopyAndStartDetached(benchmark::State& state)
{
    run(state, plainDurablePress);
}

void BM_StartOnly(benchmark::State& state)
{
    run(state, startOnly);
}

void BM_StartDetachedOnly(benchmark::State& state)
{
    run(state, startDetachedOnly);
}

} // namespace

BENCHMARK(BM_CopyOnly)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeptCopyOnly)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeptCopyOnly)->Arg(64)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDurableCopyOnly)
    ->Arg(64)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainCopyOnly)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDurableCopyOnly)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StartOnly)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartDetachedOnly)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Press)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCopyAndStartDetached)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainDurableCopyAndStartDetached)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Press)->Arg(64)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCopyAndStartDetached)
    ->Arg(64)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainDurableCopyAndStartDetached)
    ->Arg(64)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Press)->Arg(512)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCopyAndStartDetached)
    ->Arg(512)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainDurableCopyAndStartDetached)
    ->Arg(512)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The last fake games may still be writing their records; the folder
    // with its large interiors can only go once they are done.
    usleep(300 * 1000);
    for (int attempt = 0; attempt < 50 && !folders().root.remove(); ++attempt)
        usleep(100 * 1000);
}
