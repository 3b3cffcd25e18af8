// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the console program takes from the window's config.ini: the file
// the window uses (beside the program, or in the per-user folder when the
// program's folder cannot be written: workingfolder::choose()), read by
// the window's rules.
struct CliSettings {
    QString configPath; // where config.ini is looked for
    bool configFound = false;
    // The game the window remembers ("Remember path" ticked); empty when none.
    QString gamePath;
    // The always-overwrite option: on without a config.ini, as the window
    // starts; else as the file says.
    bool alwaysCover = true;
};

// Reads the settings for a program in programFolder. Errors (AppError):
// errors::unableToOpenFile(config.ini) for a file that exists but cannot
// be read (a folder of that name included).
CliSettings readCliSettings(const QString& programFolder, const QString& perUserFolder);
