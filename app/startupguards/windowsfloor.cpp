// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsfloor.h"

#include <string_view>
#include <windows.h>
#include <winternl.h>

#define INTERIORTEST_STRINGIFY2(x) #x
#define INTERIORTEST_STRINGIFY(x) INTERIORTEST_STRINGIFY2(x)

namespace {

// This runs before the C runtime has started, so the texts are plain
// literals, not the edition's QStrings.
#ifdef INTERIORTEST_EDITION
// An edition speaks its own language.
bool speaksChinese()
{
    return std::string_view(INTERIORTEST_STRINGIFY(INTERIORTEST_EDITION)) == "chinese";
}
#else
// A program of no edition (the console program, test programs) speaks the
// language of the user's locale, which the console program's texts follow
// once it runs (QLocale::system()).
bool speaksChinese()
{
    return PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) == LANG_CHINESE;
}
#endif

struct Refusal {
    const wchar_t* caption;
    const wchar_t* sentence;
};

Refusal refusal()
{
    if (speaksChinese())
        return {L"Zelnith *.DIF 模型调试器", L"本程序需要 Windows 10 或更高版本（64 位）。"};
    return {L"Quorvane DIF Tester", L"This program needs Windows 10 or later, 64-bit."};
}

// The true version: RtlGetVersion does not depend on the manifest, as
// GetVersionEx does. It is taken by name, as ntdll is always there but
// not among the program's imports.
bool windows10OrLater()
{
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto getVersion = ntdll ? reinterpret_cast<RtlGetVersion>(reinterpret_cast<void*>(
                                        GetProcAddress(ntdll, "RtlGetVersion")))
                                  : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!getVersion || getVersion(&version) != 0)
        return false;
    return version.dwMajorVersion >= 10;
}

// The hard-error box with a text of its own (STATUS_SERVICE_NOTIFICATION,
// as MessageBox's MB_SERVICE_NOTIFICATION raises it): the session's csrss
// draws it, with DLLs from the system folder, so nothing is loaded into
// this process. ntdll is always there; the function is taken by name, as
// it is not among the program's imports. False when it was not shown.
bool systemBox(const Refusal& said)
{
    using RaiseHardError =
        LONG(NTAPI*)(LONG status, ULONG count, ULONG stringMask, ULONG_PTR * parameters,
                     ULONG responseOption, ULONG * response);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto raiseHardError = ntdll ? reinterpret_cast<RaiseHardError>(reinterpret_cast<void*>(
                                            GetProcAddress(ntdll, "NtRaiseHardError")))
                                      : nullptr;
    if (!raiseHardError)
        return false;
    constexpr LONG serviceNotification = 0x40000018;
    // Shown even where the process inherited an error mode that hides
    // hard errors.
    constexpr LONG overrideErrorMode = 0x10000000;
    constexpr ULONG optionOk = 1;
    // What the box answers when nobody could be asked.
    constexpr ULONG returnedToCaller = 0, notHandled = 1;
    const auto unicodeString = [](const wchar_t* text) {
        const auto bytes = USHORT(std::wstring_view(text).size() * sizeof(wchar_t));
        return UNICODE_STRING{bytes, USHORT(bytes + sizeof(wchar_t)), const_cast<wchar_t*>(text)};
    };
    UNICODE_STRING text = unicodeString(said.sentence);
    UNICODE_STRING title = unicodeString(said.caption);
    // The text, the caption (both strings: the mask's two low bits) and
    // MessageBox's style.
    ULONG_PTR parameters[] = {reinterpret_cast<ULONG_PTR>(&text),
                              reinterpret_cast<ULONG_PTR>(&title),
                              MB_OK | MB_ICONERROR | MB_SETFOREGROUND};
    ULONG response = returnedToCaller;
    const LONG status = raiseHardError(serviceNotification | overrideErrorMode, 3, 0b11, parameters,
                                       optionOk, &response);
    return status >= 0 && response != returnedToCaller && response != notHandled;
}

// Whether this program is a console program (its PE header's subsystem):
// such a program says no on standard error, where a script reads it,
// rather than in a box that waits for a click.
bool consoleProgram()
{
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

// The sentence on standard error: as text for a console, UTF-8 for a file
// or a pipe. False when there is no standard error.
bool onStandardError(const wchar_t* sentence)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode)) {
        WriteConsoleW(error, sentence, DWORD(std::wstring_view(sentence).size()), &written,
                      nullptr);
        WriteConsoleW(error, L"\r\n", 2, &written, nullptr);
        return true;
    }
    char utf8[256];
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, sentence, -1, utf8, sizeof utf8 - 2, nullptr, nullptr);
    if (size <= 0)
        return false;
    utf8[size - 1] = '\r';
    utf8[size] = '\n';
    return WriteFile(error, utf8, DWORD(size + 1), &written, nullptr) != 0;
}

} // namespace

void refuseOlderWindows(bool dllSearchRestricted)
{
    if (windows10OrLater())
        return;
    const Refusal said = refusal();
    if (consoleProgram() && onStandardError(said.sentence)) {
        // Said where the caller reads it; no box.
    } else if (dllSearchRestricted) {
        // user32 is delay-loaded; every Windows holds it as a KnownDLL, and
        // what it loads by name comes from the system folder now.
        MessageBoxW(nullptr, said.sentence, said.caption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    } else if (!systemBox(said)) {
        // No box at all rather than one that runs a planted DLL: the
        // sentence goes where a debugger or a tool like DebugView shows it.
        OutputDebugStringW(said.sentence);
    }
    // Ended at once: the C runtime has not started, so there is nothing of
    // it to finish, and no DLL's detach code should run half set up.
    TerminateProcess(GetCurrentProcess(), ERROR_OLD_WIN_VERSION);
}
