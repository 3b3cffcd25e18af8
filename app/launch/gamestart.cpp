// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamestart.h"

#include "core/apperror.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <utility>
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

OwnedGame::OwnedGame(qintptr process) : m_process(process) {}

OwnedGame::OwnedGame(OwnedGame&& other) noexcept : m_process(std::exchange(other.m_process, 0)) {}

OwnedGame& OwnedGame::operator=(OwnedGame&& other) noexcept
{
    if (this != &other) {
        release();
        m_process = std::exchange(other.m_process, 0);
    }
    return *this;
}

OwnedGame::~OwnedGame()
{
    release();
}

#ifdef Q_OS_WIN

GameInvocation gameInvocation(const QString& gamePath, const QString& interiorName)
{
    return {gamePath, {QStringLiteral("-test"), interiorName}};
}

#else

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

GameInvocation gameInvocation(const QString& gamePath, const QString& interiorName)
{
    if (startsWithMz(gamePath)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            return {wine, {gamePath, QStringLiteral("-test"), interiorName}};
    }
    return {gamePath, {QStringLiteral("-test"), interiorName}};
}

#endif

#ifdef Q_OS_WIN

namespace {

// Creates the game's process; the caller owns the handle returned.
HANDLE createGame(const QString& commandLine, const QString& workingDirectory)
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
    return process.hProcess;
}

HANDLE handleOf(qintptr process)
{
    return reinterpret_cast<HANDLE>(process);
}

} // namespace

void startGame(const QString& commandLine, const QString&, const QString&,
               const QString& workingDirectory)
{
    CloseHandle(createGame(commandLine, workingDirectory));
}

OwnedGame startOwnedGame(const QString& commandLine, const QString&, const QString&,
                         const QString& workingDirectory)
{
    return OwnedGame(reinterpret_cast<qintptr>(createGame(commandLine, workingDirectory)));
}

// The handle keeps the process object, and with it the process's identity,
// until it is closed: nothing else can take its place.
bool OwnedGame::running()
{
    if (!m_process)
        return false;
    if (WaitForSingleObject(handleOf(m_process), 0) == WAIT_TIMEOUT)
        return true;
    release();
    return false;
}

void OwnedGame::end()
{
    if (!running())
        return;
    TerminateProcess(handleOf(m_process), 1);
    WaitForSingleObject(handleOf(m_process), kEndWaitMs);
    release();
}

void OwnedGame::release()
{
    if (m_process)
        CloseHandle(handleOf(m_process));
    m_process = 0;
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

void waitFor(pid_t child)
{
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// How the game's process stands to the tool.
enum class Parent {
    // The game is adopted by init: the tool never waits for it.
    Init,
    // The game is the tool's own child, so that its process ID stays its
    // own until the tool has collected its end.
    Tool,
};

// Starts the game; returns the process ID of a game the tool is the parent
// of (Parent::Tool), else 0.
pid_t spawnGame(const QString& commandLine, const QString& gamePath, const QString& interiorName,
                const QString& workingDirectory, Parent parent)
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

    // For Parent::Init two forks: the middle process exits at once, so the
    // game is adopted by init (or the nearest subreaper) and never becomes
    // our zombie.
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        throw AppError(errors::failedToExecute(commandLine, error));
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        if (parent == Parent::Tool)
            runGame(pipeFds[1], directoryArg, program.constData(), argv.data());
        const pid_t game = ::fork();
        if (game < 0)
            reportAndExit(pipeFds[1], errno);
        if (game == 0)
            runGame(pipeFds[1], directoryArg, program.constData(), argv.data());
        ::_exit(0);
    }

    ::close(pipeFds[1]);
    if (parent == Parent::Init)
        waitFor(child);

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
    if (got == sizeof error) {
        if (parent == Parent::Tool)
            waitFor(child);
        throw AppError(errors::failedToExecute(commandLine, error));
    }
    return parent == Parent::Tool ? child : 0;
}

// Whether the child has ended, collecting its end when it has.
bool hasEnded(pid_t child, int options)
{
    pid_t got;
    while ((got = ::waitpid(child, nullptr, options)) < 0 && errno == EINTR) {
    }
    return got != 0;
}

} // namespace

void startGame(const QString& commandLine, const QString& gamePath, const QString& interiorName,
               const QString& workingDirectory)
{
    spawnGame(commandLine, gamePath, interiorName, workingDirectory, Parent::Init);
}

OwnedGame startOwnedGame(const QString& commandLine, const QString& gamePath,
                         const QString& interiorName, const QString& workingDirectory)
{
    return OwnedGame(
        spawnGame(commandLine, gamePath, interiorName, workingDirectory, Parent::Tool));
}

// The game is the tool's child and its end is collected only here: until
// then its process ID cannot pass to another process, so the signal below
// reaches it or a zombie of it, never a stranger.
bool OwnedGame::running()
{
    if (!m_process)
        return false;
    if (!hasEnded(pid_t(m_process), WNOHANG))
        return true;
    m_process = 0;
    return false;
}

void OwnedGame::end()
{
    if (!running())
        return;
    const pid_t game = pid_t(m_process);
    // Asked first, so that it may close its files; ended when it does not.
    ::kill(game, SIGTERM);
    for (int waited = 0; waited < kEndWaitMs; waited += 50) {
        if (hasEnded(game, WNOHANG)) {
            m_process = 0;
            return;
        }
        ::usleep(50 * 1000);
    }
    ::kill(game, SIGKILL);
    hasEnded(game, 0);
    m_process = 0;
}

void OwnedGame::release()
{
    m_process = 0;
}

#endif
