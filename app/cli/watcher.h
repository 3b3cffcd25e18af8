// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/setup.h"
#include "launch/gamestart.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Watches one interior and presses once after each save has settled: the
// file there, readable, and the same size and last-write time for
// kSettleMs. A save in pieces, or through a temporary file and a rename,
// thus gives one press, of the whole file. Where change notices do not
// arrive, or when asked to, the file is looked at once a second.
//
// The game it starts stays its own (startOwnedGame): while it runs, a new
// save is placed and the user told to restart it; with restart, that one
// process is ended and the new test started. It never starts a second game
// beside it.
class Watcher : public QObject {
    Q_OBJECT

public:
    struct Mode {
        bool restart = false;
        bool poll = false;
    };

    Watcher(const Setup& setup, Mode mode, QObject* parent = nullptr);

    // Says what it watches, and how, and begins. The file as it is now is
    // not tested: the first save is.
    void start();

    static constexpr int kSettleMs = 500;
    static constexpr int kPollMs = 1000;

private:
    // What is seen of the file at one look.
    struct Look {
        bool exists = false;
        qint64 size = -1;
        QDateTime written;
        bool operator==(const Look&) const = default;
    };

    Look look() const;
    void watchPaths();
    // Called on every notice and poll, and when the settling time is up.
    void check();
    void pressNow();

    Setup m_setup;
    Mode m_mode;
    QString m_folder;
    QFileSystemWatcher m_notices;
    QTimer m_settle;
    QTimer m_poll;
    Look m_seen;           // the last look that differed from the one before
    QElapsedTimer m_since; // since m_seen was first seen
    Look m_pressed;        // the file as it was last pressed (or at the start)
    bool m_present = true;
    OwnedGame m_game;
};
