// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

// The glass look on Windows: the window becomes a layered window whose
// background colour is a colour key, and the window manager's glass frame
// is extended over its client area. Elsewhere, and wherever anything the
// effect needs is missing, nothing changes and nothing is reported.

struct GlassMargins {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

// The system calls the routine makes, as a table so that tests can stand in
// for the system. Handles and function addresses are opaque pointers.
struct GlassSystem {
    // GetVersionExA: false when the call fails.
    std::function<bool(std::uint32_t& platformId, std::uint32_t& majorVersion)> getVersion;
    // LoadLibraryExW from the system folder only (LOAD_LIBRARY_SEARCH_SYSTEM32).
    std::function<void*(const char* name)> loadSystemLibrary;
    std::function<void*(void* module, const char* name)> getProcAddress;
    std::function<void*(const char* name)> getModuleHandle;
    std::function<void(void* module)> freeLibrary;
    std::function<std::int32_t(void* window, int index)> getWindowLong;
    std::function<std::int32_t(void* window, int index, std::int32_t value)> setWindowLong;
    // Calls through addresses found at run time.
    std::function<void(void* function, std::int32_t* enabled)> dwmIsCompositionEnabled;
    std::function<void(void* function, void* window, const GlassMargins& margins)>
        dwmExtendFrameIntoClientArea;
    std::function<void(void* function, void* window, std::uint32_t colorKey, std::uint8_t alpha,
                       std::uint32_t flags)>
        setLayeredWindowAttributes;
};

// The window the effect is applied to.
struct GlassForm {
    std::function<void(std::uint32_t colorKey)> setColor; // BGR colour value
    std::function<void*()> nativeHandle;                  // creates the window when needed
};

// The real system: on Windows the Win32 calls; elsewhere a system whose
// version query fails, so the routine changes nothing. Made once, lives as
// long as the process.
const GlassSystem& platformGlassSystem();

// True on a Windows NT system newer than version 5 (Vista and later), as the
// system's version query reports it; false when the query fails. Raises
// nothing.
bool GlassFrameSupported(const GlassSystem& system);

// Gives the window the glass look: when GlassFrameSupported, dwmapi.dll
// loads from the system folder, its two functions and user32's
// SetLayeredWindowAttributes are found and composition is on, the form's
// colour becomes colorKey (BGR), the window becomes layered with that
// colour as its key, and the frame is extended by margins. Each step that
// fails ends it quietly, with the window as it was up to there; the library
// it loaded is freed again. Raises nothing and reports nothing.
void ExtendGlassFrame(const GlassSystem& system, const GlassForm& form, GlassMargins margins,
                      std::uint32_t colorKey);
