// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds a file open as a virus scanner or a viewer does, for a test to
// press while it is held: holder PATH share-delete|no-delete. Opens PATH
// for reading, sharing reading and writing, and deletion with share-delete;
// says "holding" on its output and waits to be killed. Exits 1 when the
// file cannot be opened.
#include <cstdio>
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (std::wcscmp(argv[2], L"share-delete") == 0)
        share |= FILE_SHARE_DELETE;
    else if (std::wcscmp(argv[2], L"no-delete") != 0)
        return 2;
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::fputs("holding\n", stdout);
    std::fflush(stdout);
    for (;;)
        Sleep(INFINITE);
}
