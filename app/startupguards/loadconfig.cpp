// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's load configuration, which the linker finds by the name
// _load_config_used and points the PE header's load configuration directory
// at. It holds one thing: the folders the loader may take the program's own
// (not delay-loaded) imports from, which Windows 10 1607 and later apply:
// the system folder and the folders added for the process, the same as the
// search that app/startupguards/systemdllsonly.cpp sets for everything loaded
// later (none is added before the imports are bound, so it is the system
// folder). GNU ld has no option for it, and mingw-w64's runtime brings no
// load configuration of its own.
#include <cstddef>
#include <cstdint>
#include <windows.h>

// The 64-bit layout up to the guard flags (Windows 8.1's, 0x94 bytes);
// mingw-w64's headers name DependentLoadFlags "Reserved1" and end earlier.
struct InteriortestLoadConfig64 {
    std::uint32_t Size = 0;
    std::uint32_t TimeDateStamp = 0;
    std::uint16_t MajorVersion = 0;
    std::uint16_t MinorVersion = 0;
    std::uint32_t GlobalFlagsClear = 0;
    std::uint32_t GlobalFlagsSet = 0;
    std::uint32_t CriticalSectionDefaultTimeout = 0;
    std::uint64_t DeCommitFreeBlockThreshold = 0;
    std::uint64_t DeCommitTotalFreeThreshold = 0;
    std::uint64_t LockPrefixTable = 0;
    std::uint64_t MaximumAllocationSize = 0;
    std::uint64_t VirtualMemoryThreshold = 0;
    std::uint64_t ProcessAffinityMask = 0;
    std::uint32_t ProcessHeapFlags = 0;
    std::uint16_t CSDVersion = 0;
    std::uint16_t DependentLoadFlags = 0;
    std::uint64_t EditList = 0;
    std::uint64_t SecurityCookie = 0;
    std::uint64_t SEHandlerTable = 0;
    std::uint64_t SEHandlerCount = 0;
    std::uint64_t GuardCFCheckFunctionPointer = 0;
    std::uint64_t GuardCFDispatchFunctionPointer = 0;
    std::uint64_t GuardCFFunctionTable = 0;
    std::uint64_t GuardCFFunctionCount = 0;
    std::uint32_t GuardFlags = 0;
};
static_assert(offsetof(InteriortestLoadConfig64, DependentLoadFlags) == 0x4e);
static_assert(offsetof(InteriortestLoadConfig64, GuardFlags) == 0x90);

extern "C" __attribute__((used)) constinit const InteriortestLoadConfig64 _load_config_used{
    .Size = offsetof(InteriortestLoadConfig64, GuardFlags) + sizeof(std::uint32_t),
    .DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS,
};
