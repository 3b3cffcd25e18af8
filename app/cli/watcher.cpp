// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "watcher.h"

#include "cli/changenotices.h"
#include "cli/consoleout.h"
#include "core/apperror.h"
#include "launch/pathparts.h"

#include <QFile>
#include <QFileInfo>

// Tests the interior again after a save has settled. Change notices or the poll timer lead to
// check(), which compares the file with the last look and waits while it keeps changing. Once it
// is quiet, a look unlike m_pressed goes to pressNow(), which places the interior and then starts
// the game or asks for a restart. start() must follow the constructor, and the file as found then
// counts as already tested. The work runs in the event loop, one check after another.
Watcher::Watcher(const Setup& setup, Mode mode, QObject* parent)
    : QObject(parent), m_setup(setup), m_mode(mode),
      m_folder(QFileInfo(setup.interior).absolutePath())
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &Watcher::check);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &Watcher::check);
    // A rename over the file ends its own watch; the folder's watch tells
    // of the file that takes its place, and of one that comes back.
    connect(&m_notices, &QFileSystemWatcher::fileChanged, this, &Watcher::check);
    connect(&m_notices, &QFileSystemWatcher::directoryChanged, this, &Watcher::check);
}

void Watcher::start()
{
    consoleout::line(m_setup.texts->watching.arg(m_setup.interior));
    if (m_mode.poll || !changeNoticesArrive(m_folder)) {
        consoleout::line(m_setup.texts->polling);
        m_poll.start();
    } else {
        watchPaths();
    }
    m_seen = m_pressed = look();
    m_since.start();
}

Watcher::Look Watcher::look() const
{
    const QFileInfo file(m_setup.interior);
    // The empty look makes two absences equal, so a file that stays away is no change.
    if (!file.exists())
        return {};
    return {true, file.size(), file.lastModified()};
}

void Watcher::watchPaths()
{
    // While polling, no notices are set up; start() therefore starts the timer before check() can
    // come here.
    if (m_poll.isActive())
        return;
    if (!m_notices.directories().contains(m_folder))
        m_notices.addPath(m_folder);
    // Qt drops a file that was removed or renamed over from its list, so it is added again here at
    // each check once a file is there.
    if (m_notices.files().isEmpty() && QFileInfo::exists(m_setup.interior))
        m_notices.addPath(m_setup.interior);
}

void Watcher::check()
{
    watchPaths();
    const Look now = look();
    // Each difference starts the wait afresh, so a save written in several steps leads to one
    // press after the last of them.
    if (now != m_seen) {
        m_seen = now;
        m_since.start();
        m_settle.start(kSettleMs);
        return;
    }
    // A notice or poll can come early without a new difference. Were kSettleMs 300 and 200 ms
    // gone, the timer would run for the remaining 100.
    if (m_since.elapsed() < kSettleMs) {
        m_settle.start(int(kSettleMs - m_since.elapsed()));
        return;
    }
    if (!now.exists) {
        if (m_present)
            consoleout::line(m_setup.texts->vanished.arg(m_setup.interior));
        m_present = false;
        // Absence is remembered as the last state, so a file that comes back is pressed even if
        // its size and time are the old ones.
        m_pressed = now;
        return;
    }
    if (!m_present)
        consoleout::line(m_setup.texts->returned.arg(m_setup.interior));
    m_present = true;
    if (now == m_pressed)
        return;
    // A writer that holds the file shut to others (Windows) has not done.
    if (QFile file(m_setup.interior); !file.open(QIODevice::ReadOnly)) {
        // m_pressed is left as it was, so the next check tries the same save again.
        m_settle.start(kSettleMs);
        return;
    }
    // Set before the press: pressNow() compares with it, and a press that fails is not repeated
    // until the file changes again.
    m_pressed = now;
    pressNow();
}

void Watcher::pressNow()
{
    const CliTexts& t = *m_setup.texts;
    consoleout::line(t.pressing);
    if (checkInterior(m_setup) != Status::Done)
        return;
    press::Result result;
    if (placeOnce(m_setup, result) != Status::Done)
        return;
    // A save begun during the press: the next settled look presses again.
    if (look() != m_pressed) {
        m_settle.start(kSettleMs);
        return;
    }
    if (m_game.running()) {
        if (!m_mode.restart) {
            consoleout::line(t.restartNeeded);
            return;
        }
        consoleout::line(t.restarting);
        // The old game is ended before m_game takes the new one below.
        m_game.end();
    }
    consoleout::line(result.startLogLine);
    try {
        m_game =
            startOwnedGame(result.command, m_setup.game, pathparts::fileNamePart(m_setup.interior),
                           pathparts::folderPart(m_setup.game));
        consoleout::line(t.started);
    } catch (const AppError& error) {
        // A failed start does not end the watching; the next save tries again.
        consoleout::errorLine(t.startFailed.arg(error.message()));
    }
}
