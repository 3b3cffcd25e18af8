// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What is started for a test, apart from the Windows command line itself.
struct GameInvocation {
    QString program;
    QStringList arguments;
};

// How a game at gamePath is run with the arguments "-test" and the
// interior's name on this system: directly, or, for a Windows executable
// (a file beginning with "MZ") on other systems, through "wine" when that
// is found on PATH.
GameInvocation gameInvocation(const QString& gamePath, const QString& interiorName);

// Starts the game as an independent process with workingDirectory as its
// working directory and returns as soon as it has been created; the game is
// neither waited for nor watched and outlives the tool. On Windows the
// command line goes to CreateProcessW as built; elsewhere the arguments of
// gameInvocation() are passed without a shell, a relative gamePath being
// taken from the tool's working directory, and the game runs in a session
// of its own. An empty workingDirectory keeps the tool's. When the process
// cannot be created, or its working directory cannot be entered, raises
// errors::failedToExecute(commandLine, code) with the system's error code
// (GetLastError on Windows, errno elsewhere: 2 for a missing program or
// folder, 13 for a file that may not be run, 8 for one the system cannot
// run).
void startGame(const QString& commandLine, const QString& gamePath, const QString& interiorName,
               const QString& workingDirectory);

// A game started by startOwnedGame(): the tool can tell whether that one
// process still runs and end it, and never reaches another. Dropping it
// leaves the game running.
class OwnedGame {
public:
    OwnedGame() = default;
    explicit OwnedGame(qintptr process);
    OwnedGame(OwnedGame&& other) noexcept;
    OwnedGame& operator=(OwnedGame&& other) noexcept;
    ~OwnedGame();

    // True while the process runs.
    bool running();
    // Ends the process, if it still runs, and waits for its end: asked
    // first (SIGTERM) and killed after a few seconds elsewhere; terminated
    // at once on Windows.
    void end();

private:
    void release();

    // How long end() waits, in milliseconds.
    static constexpr int kEndWaitMs = 3000;
    // The process handle on Windows, the process ID elsewhere; 0 for none.
    qintptr m_process = 0;
};

// As startGame(), with the same errors, but the game stays the tool's to
// watch and to end: on Windows its handle is kept; elsewhere the game is
// the tool's own child (one fork), in a session of its own, so that the
// tool's Ctrl+C does not reach it.
OwnedGame startOwnedGame(const QString& commandLine, const QString& gamePath,
                         const QString& interiorName, const QString& workingDirectory);
