// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A settings save sets every option, then writes config.ini once, the whole
// file, through a temporary file that replaces the old one. A figure to
// watch, with no goal: a real file has about ten lines, and this one, far
// larger than any user keeps, only makes the cost visible beside a plain
// rewrite of the same bytes.

#include "core/atomicfile.h"
#include "settings/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kLines = 10000;

// What a user who keeps notes in the file might have: a comment block,
// many sections of their own with blanks, comments and loose lines, and the
// program's two sections at both ends, so that lookups walk the whole file.
QByteArray handMadeConfig()
{
    QByteArray out;
    int lines = 0;
    const auto line = [&](const QByteArray& text) {
        out += text;
        out += "\r\n";
        ++lines;
    };
    line("; settings of the interior tester, kept by hand");
    line("; do not share");
    line("[PathLoader]");
    line("  gamepath = D:\\games\\quorvane\\quorvane.exe  ");
    line("");
    for (int section = 0; lines < kLines - 8; ++section) {
        line("[notes " + QByteArray::number(section) + "]");
        line("; what was tried on level " + QByteArray::number(section));
        for (int entry = 0; entry < 6 && lines < kLines - 8; ++entry)
            line("  item" + QByteArray::number(entry) + " = \"interiors\\level" +
                 QByteArray::number(section) + "_" + QByteArray::number(entry) + ".dif\"");
        line("a loose line without an equals sign");
        line("");
    }
    line("[Config]");
    line("rememberpath = true");
    line("enablecmdl=false");
    line("savetoclipbrd=false");
    line("alwayshm=false");
    line("alwayscover=true");
    return out;
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// One press of the apply button: the file read anew, six keys set, then
// written once.
void saveSettings(const QString& path)
{
    IniFile ini(path, QStringLiteral("./config.ini"));
    ini.load();
    ini.setString("PathLoader", "gamepath", "D:\\games\\quorvane\\quorvane.exe");
    ini.setString("Config", "rememberpath", "true");
    ini.setString("Config", "enablecmdl", "false");
    ini.setString("Config", "savetoclipbrd", "false");
    ini.setString("Config", "alwayshm", "false");
    ini.setString("Config", "alwayscover", "true");
    ini.save();
}

// The bytes a save leaves behind, which the baseline writes as well.
QByteArray savedBytes(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("probe.ini"));
    putFile(path, handMadeConfig());
    saveSettings(path);
    QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

void BM_PlainRewrites(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = savedBytes(dir);
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    putFile(path, bytes);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        benchmark::DoNotOptimize(file.write(bytes));
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_PlainRewrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One rewrite through the temporary file and the replacement alone: the
// part of the save's cost that does not depend on the parsing and the
// formatting.
void BM_AtomicRewrites(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = savedBytes(dir);
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    putFile(path, bytes);
    for (auto _ : state)
        writeFileAtomically(path, QStringLiteral("./config.ini"), bytes, QString());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_AtomicRewrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SettingsSave(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    putFile(path, handMadeConfig());
    for (auto _ : state)
        saveSettings(path);
    const qint64 size = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_bytes"] = double(size);
}
BENCHMARK(BM_SettingsSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
