// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stopping the console program from outside: Ctrl+C, and the console
// window closed (Windows) or the terminal gone and a polite kill
// (elsewhere). A stop quits the application's event loop, so it takes
// effect between two presses, never inside one: a press in progress ends
// first and leaves no temporary file behind.
namespace stopping {

// Installs the handlers. Needs the QCoreApplication.
void install();

} // namespace stopping
