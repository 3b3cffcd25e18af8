// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

// Tests that take a read or write permission away skip where it does not
// bind: for root, who reads and writes any file, and on Windows, where a
// file's only permission bit is its read-only attribute and a read-only
// folder still takes new files. scripts/test runs them again as nobody.
inline const char* whyPermissionsDoNotBind()
{
#ifdef _WIN32
    return "Windows permission bits take neither reading nor a folder's writing away";
#else
    return geteuid() == 0 ? "root reads and writes any file" : nullptr;
#endif
}

#define SKIP_WHERE_PERMISSIONS_DO_NOT_BIND()                                                       \
    do {                                                                                           \
        if (const char* why = whyPermissionsDoNotBind())                                           \
            GTEST_SKIP() << why;                                                                   \
    } while (false)
