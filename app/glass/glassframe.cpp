// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glassframe.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstring>
#include <string>
#include <windows.h>
#endif

namespace {

// The Win32 values the routine passes through the table, named here so
// that the routine and its tests build on every system.
constexpr std::uint32_t kPlatformWin32Nt = 2;  // VER_PLATFORM_WIN32_NT
constexpr int kGwlExStyle = -20;               // GWL_EXSTYLE
constexpr std::int32_t kWsExLayered = 0x80000; // WS_EX_LAYERED
constexpr std::uint32_t kLwaColorKey = 1;      // LWA_COLORKEY

} // namespace

#ifdef Q_OS_WIN

namespace {

// Passed by pointer to the window manager, which expects four ints in just this order: left,
// right, top, bottom. Reordering the fields would swap the edges without any compile error.
struct DwmMargins {
    int left, right, top, bottom;
};
using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
using DwmExtendFrameFn = HRESULT(WINAPI*)(HWND, const DwmMargins*);
using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

GlassSystem makeWindowsSystem()
{
    GlassSystem s;
    s.getVersion = [](std::uint32_t& platformId, std::uint32_t& major) {
        OSVERSIONINFOA info;
        ZeroMemory(&info, sizeof info);
        // The call reads this size to tell which version of the structure it was given, and fails
        // when it is not set beforehand.
        info.dwOSVersionInfoSize = sizeof info;
        if (!GetVersionExA(&info))
            return false;
        platformId = info.dwPlatformId;
        major = info.dwMajorVersion;
        return true;
    };
    // The system's own copy only: never one beside the program or in the
    // folder it was started from.
    s.loadSystemLibrary = [](const char* name) -> void* {
        const std::wstring wide(name, name + std::strlen(name)); // ASCII names
        return LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    };
    s.getProcAddress = [](void* module, const char* name) -> void* {
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
    };
    // This adds no reference to the module, so unlike the result of loadSystemLibrary its handle
    // must not go to freeLibrary.
    s.getModuleHandle = [](const char* name) -> void* { return GetModuleHandleA(name); };
    s.freeLibrary = [](void* module) { FreeLibrary(static_cast<HMODULE>(module)); };
    s.getWindowLong = [](void* window, int index) -> std::int32_t {
        return GetWindowLongA(static_cast<HWND>(window), index);
    };
    s.setWindowLong = [](void* window, int index, std::int32_t value) -> std::int32_t {
        return SetWindowLongA(static_cast<HWND>(window), index, value);
    };
    s.dwmIsCompositionEnabled = [](void* function, std::int32_t* enabled) {
        // The call's result is not looked at; starting from FALSE, a call that fails without
        // writing a value counts as composition being off.
        BOOL on = FALSE;
        reinterpret_cast<DwmIsCompositionEnabledFn>(function)(&on);
        *enabled = on;
    };
    s.dwmExtendFrameIntoClientArea = [](void* function, void* window, const GlassMargins& m) {
        const DwmMargins margins{m.left, m.right, m.top, m.bottom};
        reinterpret_cast<DwmExtendFrameFn>(function)(static_cast<HWND>(window), &margins);
    };
    s.setLayeredWindowAttributes = [](void* function, void* window, std::uint32_t key,
                                      std::uint8_t alpha, std::uint32_t flags) {
        reinterpret_cast<SetLayeredFn>(function)(static_cast<HWND>(window), key, alpha, flags);
    };
    return s;
}

} // namespace

const GlassSystem& platformGlassSystem()
{
    // Built on the first call and kept from then on, so callers may hold the reference.
    static const GlassSystem system = makeWindowsSystem();
    return system;
}

#else

const GlassSystem& platformGlassSystem()
{
    // No glass here: the version query fails, so the routine stops first.
    static const GlassSystem system = [] {
        // The other members stay empty, and calling an empty std::function throws; getVersion must
        // therefore be asked before any of them.
        GlassSystem s;
        s.getVersion = [](std::uint32_t&, std::uint32_t&) { return false; };
        return s;
    }();
    return system;
}

#endif

bool GlassFrameSupported(const GlassSystem& system)
{
    std::uint32_t platformId = 0;
    std::uint32_t major = 0;
    if (!system.getVersion(platformId, major))
        return false;
    // Windows XP reports 5.1, so major is 5 and the test fails; Vista reports 6.0 and passes.
    return platformId == kPlatformWin32Nt && major > 5;
}

void ExtendGlassFrame(const GlassSystem& system, const GlassForm& form, GlassMargins margins,
                      std::uint32_t colorKey)
{
    if (!GlassFrameSupported(system))
        return;
    void* dwm = system.loadSystemLibrary("dwmapi.dll");
    if (!dwm)
        return;
    void* isCompositionEnabled = system.getProcAddress(dwm, "DwmIsCompositionEnabled");
    void* extendFrame = system.getProcAddress(dwm, "DwmExtendFrameIntoClientArea");
    void* setLayered =
        system.getProcAddress(system.getModuleHandle("user32.dll"), "SetLayeredWindowAttributes");
    // All three addresses are checked before the window is touched, so a missing function leaves
    // it unchanged.
    if (isCompositionEnabled && extendFrame && setLayered) {
        std::int32_t enabled = 0;
        system.dwmIsCompositionEnabled(isCompositionEnabled, &enabled);
        if (enabled) {
            // The background gets the same value that is set as the colour key below; with two
            // different values the background would not be keyed out.
            form.setColor(colorKey);
            void* window = form.nativeHandle();
            // The layered bit is ORed in to keep the other extended styles: 0x100 becomes 0x80100.
            // It must come before the colour key is set, which Windows refuses for a window that
            // is not layered.
            system.setWindowLong(window, kGwlExStyle,
                                 system.getWindowLong(window, kGwlExStyle) | kWsExLayered);
            // Alpha 0 does not hide the window, since the flags select only the colour key.
            system.setLayeredWindowAttributes(setLayered, window, colorKey, 0, kLwaColorKey);
            system.dwmExtendFrameIntoClientArea(extendFrame, window, margins);
        }
    }
    // Also reached when a function is missing or composition is off, to balance the load above.
    // The addresses found in dwm must not be used after this.
    system.freeLibrary(dwm);
}
