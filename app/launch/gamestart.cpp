// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamestart.h"

#include "core/apperror.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

// Windows programs begin with the DOS header's signature.
bool startsWithMz(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(2) == "MZ";
}

} // namespace
#endif

GameInvocation gameInvocation(const QString& gamePath, const QString& interiorName)
{
#ifndef Q_OS_WIN
    if (startsWithMz(gamePath)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            return {wine, {gamePath, QStringLiteral("-test"), interiorName}};
    }
#endif
    return {gamePath, {QStringLiteral("-test"), interiorName}};
}

#ifdef Q_OS_WIN

void startGame(const QString& commandLine, const QString&, const QString&,
               const QString& workingDirectory)
{
    // CreateProcessW may write into the command line, so it gets a copy.
    std::vector<wchar_t> line(commandLine.size() + 1, L'\0');
    commandLine.toWCharArray(line.data());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No application name: the program is the first, quoted token of the
    // command line. An empty working directory keeps the tool's own.
    const LPCWSTR directory =
        workingDirectory.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(workingDirectory.utf16());
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory,
                        &startup, &process))
        throw AppError(errors::failedToExecute(commandLine, int(GetLastError())));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

#else

namespace {

// Everything between fork() and exec() may only use async-signal-safe
// calls, so the child reports a failure as a bare errno through the pipe.
[[noreturn]] void reportAndExit(int pipeFd, int error)
{
    const char* p = reinterpret_cast<const char*>(&error);
    size_t left = sizeof error;
    while (left > 0) {
        const ssize_t n = ::write(pipeFd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        p += n;
        left -= size_t(n);
    }
    ::_exit(127);
}

[[noreturn]] void runGame(int pipeFd, const char* directory, const char* program, char* const* argv)
{
    // The game gets a session of its own, so that a signal to the tool's
    // terminal or process group does not reach it, and a clean signal mask.
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &defaultAction, nullptr);
    // The tool ignores the file-size signal; the game gets what a shell
    // would give it.
    ::sigaction(SIGXFSZ, &defaultAction, nullptr);

    if (directory && ::chdir(directory) != 0)
        reportAndExit(pipeFd, errno);
    ::execv(program, argv);
    reportAndExit(pipeFd, errno);
}

QString absoluteUnlessEmpty(const QString& path)
{
    return path.isEmpty() ? path : QDir::current().absoluteFilePath(path);
}

} // namespace

void startGame(const QString& commandLine, const QString& gamePath, const QString& interiorName,
               const QString& workingDirectory)
{
    // A relative game path means the same file as it does to the tool, not
    // one below the game's working directory.
    const GameInvocation invocation = gameInvocation(absoluteUnlessEmpty(gamePath), interiorName);

    // Everything the child needs is made before the fork.
    const QByteArray program = QFile::encodeName(invocation.program);
    const QByteArray directory = QFile::encodeName(workingDirectory);
    std::vector<QByteArray> arguments;
    arguments.push_back(program);
    for (const QString& argument : invocation.arguments)
        arguments.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // An empty working directory keeps the tool's own.
    const char* directoryArg = workingDirectory.isEmpty() ? nullptr : directory.constData();

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw AppError(errors::failedToExecute(commandLine, errno));

    // Two forks: the middle process exits at once, so the game is adopted
    // by init (or the nearest subreaper) and never becomes our zombie.
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        throw AppError(errors::failedToExecute(commandLine, error));
    }
    if (middle == 0) {
        ::close(pipeFds[0]);
        const pid_t game = ::fork();
        if (game < 0)
            reportAndExit(pipeFds[1], errno);
        if (game == 0)
            runGame(pipeFds[1], directoryArg, program.constData(), argv.data());
        ::_exit(0);
    }

    ::close(pipeFds[1]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }

    // The pipe closes without a word when exec succeeds (close-on-exec) and
    // the middle process has gone; otherwise it carries the child's errno.
    int error = 0;
    char* p = reinterpret_cast<char*>(&error);
    size_t got = 0;
    while (got < sizeof error) {
        const ssize_t n = ::read(pipeFds[0], p + got, sizeof error - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(pipeFds[0]); // not retried on EINTR: Linux frees the descriptor either way
    if (got == sizeof error)
        throw AppError(errors::failedToExecute(commandLine, error));
}

#endif
