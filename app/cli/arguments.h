// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/texts.h"

#include <QString>
#include <QStringList>
#include <optional>

// The console program's command line.
struct Arguments {
    enum class Command { Help, Version, Test, Watch };
    Command command = Command::Help;
    QString interior;
    QString game;
    bool printCommand = false;
    bool noStart = false;
    bool restart = false;
    bool poll = false;
    Language language = Language::English;
    // What is wrong with the command line, in the chosen language; empty
    // when nothing is.
    QString error;
};

// Reads the arguments after the program's name. The language is the
// system's unless --lang names one.
Arguments parseArguments(const QStringList& arguments, Language systemLanguage);
