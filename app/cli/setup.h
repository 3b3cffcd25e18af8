// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/status.h"
#include "cli/texts.h"
#include "launch/press.h"

#include <QString>

// What both commands check before their first press, and the press itself
// with its lines printed.
struct Setup {
    const CliTexts* texts = nullptr;
    QString interior; // full path, native separators
    QString game;     // full path, native separators
    press::Options options;
    press::Rules rules;
};

// Where the program lies and where its per-user folder is.
struct ProgramPlace {
    QString folder;
    QString perUserFolder;
};

// Finds the game (given, else the one config.ini remembers) and checks it
// and the interior. Prints the reason on standard error and returns its
// status when something is wrong; Status::Done otherwise.
Status setUp(const QString& interior, const QString& givenGame, const ProgramPlace& program,
             Setup& setup);

// Checks the interior as it is now: there, a file, named .dif, readable.
// Prints the reason and returns Status::Interior when it is not.
Status checkInterior(const Setup& setup);

// One press (launch/press): the log lines on standard output as they come,
// then the message the window would show and the line of the command. A
// failure is printed with the system's reason and gives Status::Placement;
// the game's folder is then as it was.
Status placeOnce(const Setup& setup, press::Result& result);
