// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program takes DLLs from the system folder, never from the folder it
// lies in or was started from (a downloads folder, where any web page can
// leave a file). Every DLL it imports that Windows does not protect as a
// KnownDLL is delay-loaded (cmake/delayload.cmake), so nothing of that kind
// is loaded before this runs.
//
// The folders that code in the process adds for itself (AddDllDirectory,
// SetDllDirectory) are searched too: input methods and shell extensions run
// inside the program (the file dialog) and may add their own folder so and
// load their DLLs from it by name. The search is process-wide, and nothing
// of that kind has added a folder before this runs.
//
// Then it checks the Windows version (app/startupguards/windowsfloor.cpp): on one
// older than Windows 10 it says so and ends here. The search is restricted
// first because saying so loads DLLs by bare name (user32 loads the theme
// and version libraries), and the older systems are where the check is for.
//
// It runs as a TLS callback: the loader calls those for the program right
// after mapping its (KnownDLL) imports and before the entry point, that is,
// before the C runtime starts and runs any static constructor, Qt's or ours,
// which could reach a delay-loaded DLL. An entry point wrapper would come as
// early, but a TLS callback needs no change of the link's entry and runs
// before the runtime's own TLS callbacks too (its section, .CRT$XLB, sorts
// before theirs).
#include "dlldirectories.h"
#include "windowsfloor.h"

#include <windows.h>

namespace {

void NTAPI takeDllsFromSystemFolderOnly(PVOID, DWORD reason, PVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return;
    const SetDefaultDllDirectoriesFunction setDefaultDllDirectories =
        findSetDefaultDllDirectories();
    const bool restricted =
        setDefaultDllDirectories &&
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
    refuseOlderWindows(restricted);
    // Windows 10 always has it; without it the search would stay the
    // unsafe one, so the program ends instead.
    if (!restricted)
        TerminateProcess(GetCurrentProcess(), ERROR_PROC_NOT_FOUND);
}

} // namespace

// The runtime's TLS directory lists the callbacks between its .CRT$XLA and
// .CRT$XLZ sections.
extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK interiortestSystemDllsOnly = takeDllsFromSystemFolderOnly;
