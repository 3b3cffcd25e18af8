// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A DLL that tells when it is loaded: the tests plant copies of it under the
// names of the DLLs a program imports, where a user's downloads folder would
// hold them. On load it leaves "<its own file>.loaded" beside itself, which
// names (in UTF-16) the program that loaded it.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 8];
        const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            lstrcpyW(path + length, L".loaded");
            const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                wchar_t program[MAX_PATH];
                const DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
                DWORD written = 0;
                WriteFile(file, program, programLength * sizeof(wchar_t), &written, nullptr);
                CloseHandle(file);
            }
        }
    }
    return TRUE;
}
