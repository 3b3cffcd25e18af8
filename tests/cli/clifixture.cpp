// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clifixture.h"

#include "common/fakegame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The console program built beside the tests, or the copy that
// INTERIORTEST_CLI names where the build tree is out of the test user's
// reach (scripts/test-unprivileged).
QString cliPath()
{
    // CLI_PATH applies only when the variable is unset. Set but empty, it gives an empty path, and
    // the copy in the constructor fails.
    return qEnvironmentVariable("INTERIORTEST_CLI", QStringLiteral(CLI_PATH));
}

} // namespace

// Makes the folders first, because QFile::copy creates none. It also carries the permissions over,
// so both copies stay executable. The checks are EXPECT because ASSERT cannot return from a
// constructor.
CliFixture::CliFixture()
{
    QDir().mkpath(programFolder());
    QDir().mkpath(interiorsFolder());
    QDir().mkpath(sourceFolder());
    const QString program = programFolder() + QStringLiteral("/interiortest-cli");
    EXPECT_TRUE(QFile::copy(cliPath(), program));
    EXPECT_TRUE(QFile::copy(fakeGamePath(), gamePath()));
}

// The body runs before m_root is destroyed, so the folder is writable again when its removal
// starts.
CliFixture::~CliFixture()
{
    // A row may have taken the write permission of the interiors folder;
    // the temporary folder goes with all it holds.
    QFile::setPermissions(interiorsFolder(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ASSERT leaves only this function, so a caller goes on after a failure here. An existing file is
// replaced, which one row uses to spoil the game.
void CliFixture::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void CliFixture::writeConfig(const QByteArray& text)
{
    writeFile(programFolder() + QStringLiteral("/config.ini"), text);
}

// Writes both keys, since a path with rememberpath=false counts as no game set. The path is UTF-8
// because the folder names are Chinese.
void CliFixture::rememberGame(const QString& path)
{
    writeConfig("[PathLoader]\r\ngamepath=" + QDir::toNativeSeparators(path).toUtf8() +
                "\r\n\r\n[Config]\r\nrememberpath=true\r\n");
}

// Runs in the source folder, so a bare file name means a file there. Keep the returned pointer:
// destroying a QProcess kills a program still running.
std::unique_ptr<QProcess> CliFixture::start(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(programFolder() + QStringLiteral("/interiortest-cli"));
    process->setArguments(arguments);
    process->setWorkingDirectory(sourceFolder());
    if (m_fileSizeLimit >= 0) {
        const rlim_t bytes = rlim_t(m_fileSizeLimit);
        // Runs in the child between fork and exec, so the test's own writes stay unlimited. The
        // current limits are read first to keep the hard limit.
        process->setChildProcessModifier([bytes] {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process->start();
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
}

// A program ended by a signal gives -1, which no row expects, so a crash cannot pass for an exit
// status.
CliFixture::Run CliFixture::run(const QStringList& arguments)
{
    std::unique_ptr<QProcess> process = start(arguments);
    EXPECT_TRUE(process->waitForFinished(30000));
    return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
            QString::fromUtf8(process->readAllStandardOutput()),
            QString::fromUtf8(process->readAllStandardError())};
}

// Hidden entries count too, so a leftover temporary file shows up. Whatever cannot be opened, as a
// folder, gets the marker; permissions and times are not compared.
QMap<QString, QByteArray> CliFixture::gameFolderState() const
{
    QMap<QString, QByteArray> state;
    QDirIterator it(gameFolder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        state.insert(QDir(gameFolder()).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return state;
}

// Counts closing lines, so a record still being written is not counted yet. No record file means
// no start.
int CliFixture::gameStarts() const
{
    QFile record(gameFolder() + QStringLiteral("/fakegame-record.txt"));
    if (!record.open(QIODevice::ReadOnly))
        return 0;
    return int(record.readAll().count("end\n"));
}
