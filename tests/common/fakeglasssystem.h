// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "glass/glassframe.h"

#include <set>
#include <string>
#include <vector>

// A pretend Windows for the glass routine: it records every call in order
// and answers as configured.
struct FakeGlassSystem {
    // The ids below are handed over even when this is false, so a caller that ignores the result
    // still reads them.
    bool versionCallSucceeds = true;
    std::uint32_t platformId = 2;
    std::uint32_t majorVersion = 6;
    bool dwmLoads = true;
    // Matched by name alone, so a name listed here is missing from every module.
    std::set<std::string> missingFunctions;
    bool compositionOn = true;
    // One value serves every index; a set call overwrites it and the next get returns the new one.
    std::int32_t exStyle = 0x100;

    std::vector<std::string> calls;
    GlassMargins extendedWith;

    // The entries capture this object's address, so it must outlive the table and not move. They
    // read the fields when called, so an answer can still be changed after the table is taken.
    GlassSystem table()
    {
        // Only the addresses matter: two distinct non-null handles, which let the log tell the
        // modules apart.
        static int dwmModule, user32Module;
        GlassSystem s;
        s.getVersion = [this](std::uint32_t& id, std::uint32_t& major) {
            calls.push_back("GetVersionExA");
            id = platformId;
            major = majorVersion;
            return versionCallSucceeds;
        };
        s.loadSystemLibrary = [this](const char* name) -> void* {
            calls.push_back(std::string("LoadSystemLibrary ") + name);
            return dwmLoads ? &dwmModule : nullptr;
        };
        s.getProcAddress = [this](void* module, const char* name) -> void* {
            calls.push_back(std::string("GetProcAddress ") +
                            (module == &dwmModule ? "dwmapi " : "user32 ") + name);
            // A non-null marker, not a callable address; the calls themselves go through the
            // table's own entries.
            return missingFunctions.count(name) ? nullptr : reinterpret_cast<void*>(1);
        };
        s.getModuleHandle = [this](const char* name) -> void* {
            calls.push_back(std::string("GetModuleHandleA ") + name);
            return &user32Module;
        };
        s.freeLibrary = [this](void* module) {
            calls.push_back(module == &dwmModule ? "FreeLibrary dwmapi" : "FreeLibrary other");
        };
        s.getWindowLong = [this](void*, int index) {
            calls.push_back("GetWindowLongA " + std::to_string(index));
            return exStyle;
        };
        s.setWindowLong = [this](void*, int index, std::int32_t value) {
            calls.push_back("SetWindowLongA " + std::to_string(index) + " " +
                            std::to_string(value));
            exStyle = value;
            return 0;
        };
        s.dwmIsCompositionEnabled = [this](void*, std::int32_t* enabled) {
            calls.push_back("DwmIsCompositionEnabled");
            *enabled = compositionOn;
        };
        s.dwmExtendFrameIntoClientArea = [this](void*, void*, const GlassMargins& margins) {
            calls.push_back("DwmExtendFrameIntoClientArea");
            // The log line leaves the margins out, so they are read from here, and only the last
            // call's remain.
            extendedWith = margins;
        };
        s.setLayeredWindowAttributes = [this](void*, void*, std::uint32_t key, std::uint8_t alpha,
                                              std::uint32_t flags) {
            // Alpha widens to int here, so 255 is logged as "255" and not as a character.
            calls.push_back("SetLayeredWindowAttributes " + std::to_string(key) + " " +
                            std::to_string(alpha) + " " + std::to_string(flags));
        };
        return s;
    }
};
