// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The glass routine's calls on each kind of system.
#include "../common/fakeglasssystem.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using Calls = std::vector<std::string>;

// The calls made once the version check passes and dwmapi loads. The rows with one function
// missing still expect all three lookups, so the routine looks up everything before it decides
// whether to go on. The lists below are built from this one as the program starts, so it has to
// stay above them.
const Calls kLookups{
    "GetVersionExA",
    "LoadSystemLibrary dwmapi.dll",
    "GetProcAddress dwmapi DwmIsCompositionEnabled",
    "GetProcAddress dwmapi DwmExtendFrameIntoClientArea",
    "GetModuleHandleA user32.dll",
    "GetProcAddress user32 SetLayeredWindowAttributes",
};

// The left list is taken by value, so several rows can extend kLookups without changing it.
Calls operator+(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The full run on a system with composition on. The colour and the handle are asked for only after
// composition is known to be on. The layered style is written before SetLayeredWindowAttributes,
// which fails on a window without it. 16711935 is 0xFF00FF, the key the test passes in.
const Calls kApplied = kLookups + Calls{
                                      "DwmIsCompositionEnabled",
                                      "SetColor 16711935",
                                      "Handle",
                                      "GetWindowLongA -20",
                                      "SetWindowLongA -20 524544", // 0x100 | WS_EX_LAYERED
                                      "SetLayeredWindowAttributes 16711935 0 1",
                                      "DwmExtendFrameIntoClientArea",
                                      "FreeLibrary dwmapi",
                                  };

struct GlassCase {
    const char* name;
    // A plain function pointer, so a row's lambda cannot capture anything and changes the fake
    // through its argument alone.
    void (*configure)(FakeGlassSystem&);
    Calls expected;
    // What GlassFrameSupported answers, which depends on the version alone: a system without
    // dwmapi or with composition off still counts as supported, though no frame is extended there.
    bool supported;
};

// The rows follow the points where the routine gives up: version, library, lookups, composition.
// Each list ends where the calls must stop. Once dwmapi has loaded, FreeLibrary comes last
// whatever the result; no_dwmapi has nothing to free.
const GlassCase kCases[] = {
    {"version_call_fails",
     [](FakeGlassSystem& s) { s.versionCallSucceeds = false; },
     {"GetVersionExA"},
     false},
    {"windows_9x_family", [](FakeGlassSystem& s) { s.platformId = 1; }, {"GetVersionExA"}, false},
    {"nt_5_before_vista", [](FakeGlassSystem& s) { s.majorVersion = 5; }, {"GetVersionExA"}, false},
    {"no_dwmapi",
     [](FakeGlassSystem& s) { s.dwmLoads = false; },
     {"GetVersionExA", "LoadSystemLibrary dwmapi.dll"},
     true},
    {"no_composition_query",
     [](FakeGlassSystem& s) { s.missingFunctions = {"DwmIsCompositionEnabled"}; },
     kLookups + Calls{"FreeLibrary dwmapi"}, true},
    {"no_extend_frame",
     [](FakeGlassSystem& s) { s.missingFunctions = {"DwmExtendFrameIntoClientArea"}; },
     kLookups + Calls{"FreeLibrary dwmapi"}, true},
    {"no_layered_attributes",
     [](FakeGlassSystem& s) { s.missingFunctions = {"SetLayeredWindowAttributes"}; },
     kLookups + Calls{"FreeLibrary dwmapi"}, true},
    {"composition_off", [](FakeGlassSystem& s) { s.compositionOn = false; },
     kLookups + Calls{"DwmIsCompositionEnabled", "FreeLibrary dwmapi"}, true},
    {"vista_composition_on", [](FakeGlassSystem&) {}, kApplied, true},
    {"windows_10_composition_on", [](FakeGlassSystem& s) { s.majorVersion = 10; }, kApplied, true},
};

// The plain TEST cases below share the name but not this fixture. The parameterised ones are
// registered as Systems/Glass, so the two suites do not clash.
class Glass : public ::testing::TestWithParam<GlassCase> {};

TEST_P(Glass, CallsTheSystemInOrder)
{
    FakeGlassSystem fake;
    // Configured before the table is taken, so it does not matter whether the table reads the
    // settings at once or at each call.
    GetParam().configure(fake);
    const GlassSystem system = fake.table();
    // The form writes into the same list as the fake system, so the order between the form's calls
    // and the system's is checked too.
    const GlassForm form{
        [&](std::uint32_t key) { fake.calls.push_back("SetColor " + std::to_string(key)); },
        [&]() -> void* {
            fake.calls.push_back("Handle");
            return &fake;
        },
    };
    ExtendGlassFrame(system, form, GlassMargins{-1, -1, -1, -1}, 0xFF00FF);
    EXPECT_EQ(fake.calls, GetParam().expected);
    // Only a full run reaches DwmExtendFrameIntoClientArea, so only then are there margins to
    // compare.
    if (fake.calls == kApplied) {
        EXPECT_EQ(fake.extendedWith.left, -1);
        EXPECT_EQ(fake.extendedWith.right, -1);
        EXPECT_EQ(fake.extendedWith.top, -1);
        EXPECT_EQ(fake.extendedWith.bottom, -1);
    }

    fake.calls.clear();
    EXPECT_EQ(GlassFrameSupported(system), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(Systems, Glass, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Glass, MarginsReachTheWindowManagerInOrder)
{
    FakeGlassSystem fake;
    const GlassSystem system = fake.table();
    const GlassForm form{[](std::uint32_t) {}, []() -> void* { return nullptr; }};
    // Four different values, so that two swapped margins show; the -1 used for all four above
    // could not tell them apart.
    ExtendGlassFrame(system, form, GlassMargins{1, 2, 3, 4}, 0xFF00FF);
    EXPECT_EQ(fake.extendedWith.left, 1);
    EXPECT_EQ(fake.extendedWith.right, 2);
    EXPECT_EQ(fake.extendedWith.top, 3);
    EXPECT_EQ(fake.extendedWith.bottom, 4);
}

#ifdef _WIN32
// Against the system's own dwmapi: with composition on, the window becomes
// layered with the colour key; with it off (as under Wine), nothing changes.
TEST(Glass, TheSystemsDesktopWindowManagerDecides)
{
    // Created without WS_VISIBLE, so the window never appears on screen. STATIC is a system class
    // and needs no registration.
    const HWND window = CreateWindowExW(0, L"STATIC", L"glass", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const LONG styleBefore = GetWindowLongW(window, GWL_EXSTYLE);
    // Zero stands for a colour never set, which the branch without composition checks.
    std::uint32_t colour = 0;
    const GlassForm form{[&](std::uint32_t key) { colour = key; },
                         [&]() -> void* { return window; }};

    EXPECT_TRUE(GlassFrameSupported(platformGlassSystem())); // NT 6 or later
    ExtendGlassFrame(platformGlassSystem(), form, GlassMargins{-1, -1, -1, -1}, 0xFF00FF);

    BOOL composition = FALSE;
    // The search is limited to the system folder, so a dwmapi.dll beside the program cannot answer
    // instead.
    const HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ASSERT_NE(dwm, nullptr);
    using IsEnabled = HRESULT(WINAPI*)(BOOL*);
    // Through void*, as the program's own lookups go: a cast from FARPROC
    // straight to another function type draws -Wcast-function-type.
    const auto isEnabled = reinterpret_cast<IsEnabled>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
    ASSERT_NE(isEnabled, nullptr);
    isEnabled(&composition);
    FreeLibrary(dwm);
    const LONG styleAfter = GetWindowLongW(window, GWL_EXSTYLE);
    if (composition) {
        EXPECT_EQ(colour, 0xFF00FFu);
        // The whole style is compared, so the bits the window had before must survive.
        EXPECT_EQ(styleAfter, styleBefore | WS_EX_LAYERED);
        COLORREF key = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, nullptr, &flags));
        EXPECT_EQ(key, 0xFF00FFu);
        EXPECT_EQ(flags, DWORD(LWA_COLORKEY));
    } else {
        EXPECT_EQ(colour, 0u);
        EXPECT_EQ(styleAfter, styleBefore);
    }
    DestroyWindow(window);
}
#else
TEST(Glass, ThisSystemHasNoGlass)
{
    bool touched = false;
    // Either callback sets the flag, so the routine has to return before it asks the form for
    // anything.
    const GlassForm form{[&](std::uint32_t) { touched = true; },
                         [&]() -> void* {
                             touched = true;
                             return nullptr;
                         }};
    EXPECT_FALSE(GlassFrameSupported(platformGlassSystem()));
    ExtendGlassFrame(platformGlassSystem(), form, GlassMargins{-1, -1, -1, -1}, 0xFF00FF);
    EXPECT_FALSE(touched);
}
#endif

} // namespace
