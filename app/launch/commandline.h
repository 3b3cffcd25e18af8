// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The test command: the game's path in double quotes, " -test ", and the
// interior's file name. The name is quoted (Windows command-line rules)
// only when it would otherwise not reach the game as one argument: when it
// holds white space or a double quote. Other names are appended unchanged.
QString buildTestCommand(const QString& gamePath, const QString& interiorName);

// One argument in Windows command-line quoting, or unchanged when it needs
// no quotes.
QString quoteArgumentIfNeeded(const QString& argument);
