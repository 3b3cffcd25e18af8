// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The oldest Windows the programs run on is Windows 10. On an older one this
// says so, in the edition's language, and ends the process with
// ERROR_OLD_WIN_VERSION; on Windows 10 and later it returns at once.
// It is called first thing at the start (app/startupguards/systemdllsonly.cpp),
// before anything calls into a DLL or function that an older Windows lacks:
// those are delay-loaded (cmake/delayload.cmake), so the loader itself lets
// the program get this far.
//
// dllSearchRestricted says whether the DLL search has been restricted to the
// system folder already. Only then does it show a message box of its own:
// that loads user32 and what user32 loads by bare name (the theme and
// version libraries), which an unrestricted search would take from the
// program's folder, where a downloaded file may lie. Otherwise the system
// shows the sentence in its hard-error box, drawn outside the process; where
// even that fails, the sentence goes to the debugger output only.
void refuseOlderWindows(bool dllSearchRestricted);
