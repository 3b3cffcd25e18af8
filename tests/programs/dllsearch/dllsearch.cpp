// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads DLLs by name as code inside a shipped program would, with the
// programs' own start (the DLL search set before anything runs, and the
// load configuration), and says where each came from. The steps are its
// arguments, done in order:
//   --add FOLDER   AddDllDirectory(FOLDER), as an input method may
//   --set FOLDER   SetDllDirectoryW(FOLDER)
//   NAME           LoadLibraryW(NAME), then prints "NAME PATH" (the file
//                  it loaded) or "NAME -" (none), a line each, in UTF-8
// It exits 2 when an --add or --set step fails, else 0.
#include <string>
#include <windows.h>

namespace {

void print(const std::wstring& line)
{
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), DWORD(utf8.size()), &written, nullptr);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring step = argv[i];
        if ((step == L"--add" || step == L"--set") && i + 1 < argc) {
            const wchar_t* folder = argv[++i];
            const bool done = step == L"--add" ? AddDllDirectory(folder) != nullptr
                                               : SetDllDirectoryW(folder) != 0;
            if (!done) {
                print(step + L" " + folder + L" failed: error " + std::to_wstring(GetLastError()));
                return 2;
            }
            continue;
        }
        const HMODULE module = LoadLibraryW(step.c_str());
        wchar_t path[MAX_PATH] = L"-";
        if (module && GetModuleFileNameW(module, path, MAX_PATH) == 0)
            lstrcpyW(path, L"?");
        print(step + L" " + path);
    }
    return 0;
}
