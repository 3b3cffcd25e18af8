// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The programs' start as it runs on a Windows without
// SetDefaultDllDirectories (Windows 7 without its 2011 loader update,
// Vista): linked with the programs' own start and floor check
// (cmake/delayload.cmake), but with this lookup, which finds no such
// function. It is a test program of its own, so that nothing a shipped
// program reads at run time can make it act so. Built once per edition.
#include "dlldirectories.h"

SetDefaultDllDirectoriesFunction findSetDefaultDllDirectories()
{
    return nullptr;
}

// Never reached: the start ends the process, on an older Windows with
// ERROR_OLD_WIN_VERSION, on Windows 10 with ERROR_PROC_NOT_FOUND.
int main()
{
    return 0;
}
