// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program takes DLLs from the system folder only, never from the folder
// it lies in or was started from (a downloads folder, where any web page can
// leave a file). Every DLL it imports that Windows does not protect as a
// KnownDLL is delay-loaded (cmake/delayload.cmake), so nothing of that kind
// is loaded before this runs.
//
// It runs as a TLS callback: the loader calls those for the program right
// after mapping its (KnownDLL) imports and before the entry point, that is,
// before the C runtime starts and runs any static constructor, Qt's or ours,
// which could reach a delay-loaded DLL. An entry point wrapper would come as
// early, but a TLS callback needs no change of the link's entry and runs
// before the runtime's own TLS callbacks too (its section, .CRT$XLB, sorts
// before theirs).
#include <windows.h>

namespace {

void NTAPI takeDllsFromSystemFolderOnly(PVOID, DWORD reason, PVOID)
{
    // Qt 6 needs Windows 10, where this call always exists.
    if (reason == DLL_PROCESS_ATTACH)
        SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

// The runtime's TLS directory lists the callbacks between its .CRT$XLA and
// .CRT$XLZ sections.
extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK interiortestSystemDllsOnly = takeDllsFromSystemFolderOnly;
