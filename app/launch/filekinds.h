// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

// How the tool tells an interior from a program. Start-up, the game dialog
// and a drop onto the window all decide by these rules.
namespace filekinds {

// The interior test: the name ends in ".dif", exactly as written (".DIF"
// does not pass).
bool isInteriorName(const QString& path);

// A file that can be run, as the game dialog's entry of executable files
// lists them; folders are not files.
bool isExecutableFile(const QFileInfo& file);

// The patterns of a dialog filter of "description|pattern" pairs, each
// pattern split at its semicolons.
QStringList filterPatterns(const QString& filter);

// True when the file name matches one of the patterns the way the file
// dialogs match their filters: wildcards, letter case ignored.
bool matchesFilter(const QString& path, const QString& filter);

} // namespace filekinds
