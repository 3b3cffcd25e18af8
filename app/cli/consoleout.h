// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Lines for the console program's standard output and standard error, each
// written whole and flushed at once, so that a build script's log shows
// them as they come. On Windows a console gets the text as UTF-16 (any
// Chinese shows whatever the console's code page), and a redirection gets
// it as UTF-8; elsewhere both get UTF-8.
namespace consoleout {

void line(const QString& text);
void errorLine(const QString& text);

} // namespace consoleout
