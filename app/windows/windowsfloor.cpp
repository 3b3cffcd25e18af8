// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsfloor.h"

#include <windows.h>

#include <string_view>

#define INTERIORTEST_STRINGIFY2(x) #x
#define INTERIORTEST_STRINGIFY(x) INTERIORTEST_STRINGIFY2(x)

namespace {

// This runs before the C runtime has started, so the texts are plain
// literals, not the edition's QStrings. Programs built without an edition
// (test programs) speak English.
#ifdef INTERIORTEST_EDITION
constexpr bool chinese =
    std::string_view(INTERIORTEST_STRINGIFY(INTERIORTEST_EDITION)) == "chinese";
#else
constexpr bool chinese = false;
#endif
constexpr const wchar_t* caption = chinese ? L"Zelnith *.DIF 模型调试器" : L"Quorvane DIF Tester";
constexpr const wchar_t* sentence = chinese ? L"本程序需要 Windows 10 或更高版本（64 位）。"
                                            : L"This program needs Windows 10 or later, 64-bit.";

// The true version: RtlGetVersion does not depend on the manifest, as
// GetVersionEx does. It is taken by name, as ntdll is always there but
// not among the program's imports.
bool windows10OrLater()
{
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto getVersion =
        ntdll ? reinterpret_cast<RtlGetVersion>(
                    reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!getVersion || getVersion(&version) != 0)
        return false;
    return version.dwMajorVersion >= 10;
}

} // namespace

void refuseOlderWindows()
{
    if (windows10OrLater())
        return;
    // user32 is delay-loaded; every Windows holds it as a KnownDLL, so it
    // comes from the system folder.
    MessageBoxW(nullptr, sentence, caption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    // Ended at once: the C runtime has not started, so there is nothing of
    // it to finish, and no DLL's detach code should run half set up.
    TerminateProcess(GetCurrentProcess(), ERROR_OLD_WIN_VERSION);
}
