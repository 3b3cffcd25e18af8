// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The console program's exit statuses, one for each kind of failure, so
// that a build script can act on them. The manual page and docs/using.md
// list the same numbers.
enum class Status {
    Done = 0,      // the game was started, or the command printed
    Usage = 2,     // wrong usage: an unknown command or option, a missing file name
    Game = 3,      // no game set, config.ini unreadable, or the game missing
    Interior = 4,  // the interior missing, unreadable, a folder, or not a .dif
    Placement = 5, // the interior could not be placed in the game's folder
    Start = 6,     // the game could not be started
};
