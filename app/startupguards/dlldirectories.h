// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// kernel32's SetDefaultDllDirectories, or null where the system lacks it
// (Windows 7 without its 2011 loader update, Vista). Windows 8 and later
// have it. It is taken by name, not imported: a missing import would stop
// the loader of such a system before the program could say which Windows it
// needs. Its own file, so that a test program can link one that finds
// nothing and show what the programs do on such a system.
SetDefaultDllDirectoriesFunction findSetDefaultDllDirectories();
