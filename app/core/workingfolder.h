// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The folder that holds config.ini and consoleinfo.log. A copy of the tool
// in a folder its user can write (a portable copy) keeps them beside
// itself; an installed copy (/usr/bin, C:\Program Files\...) cannot, so it
// keeps them in the user's own settings folder instead.
namespace workingfolder {

// True when a file can be made in the folder: one is made and removed
// again. Permission bits and attributes do not tell this on Windows.
bool canWrite(const QString& folder);

// The program's folder when it can be written; otherwise the per-user
// folder, made when missing. Stays with the program's folder when there is
// no per-user folder or it cannot be made.
QString choose(const QString& programFolder, const QString& perUserFolder);

// The per-user settings folder of the application named in
// QCoreApplication: ~/.config/NAME on Linux, %APPDATA%\NAME on Windows.
QString perUserFolder();

} // namespace workingfolder
