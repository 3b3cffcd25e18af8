// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies a file as a test press does, for a test to kill on the way:
// copyvictim SOURCE TARGET kernel|buffered. Says "copying" on its output
// just before it starts; exits 0 once the copy is in place, 1 on an error.
#include "core/apperror.h"
#include "launch/filecopy.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const CopyRoute route =
        std::strcmp(argv[3], "buffered") == 0 ? CopyRoute::Buffered : CopyRoute::Kernel;
    std::fputs("copying\n", stdout);
    std::fflush(stdout);
    try {
        copyFileReplacing(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), {},
                          route);
    } catch (const AppError&) {
        return 1;
    }
    return 0;
}
