// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The oldest Windows the programs run on is Windows 10. On an older one this
// says so in a message box, in the edition's language, and ends the process
// with ERROR_OLD_WIN_VERSION; on Windows 10 and later it returns at once.
// It is called first thing at the start (app/windows/systemdllsonly.cpp),
// before anything calls into a DLL or function that an older Windows lacks:
// those are delay-loaded (cmake/delayload.cmake), so the loader itself lets
// the program get this far.
void refuseOlderWindows();
