// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dlldirectories.h"

SetDefaultDllDirectoriesFunction findSetDefaultDllDirectories()
{
    // kernel32 is one of the program's own imports: already there.
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    return kernel32 ? reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
                          GetProcAddress(kernel32, "SetDefaultDllDirectories")))
                    : nullptr;
}
