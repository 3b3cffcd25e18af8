// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filesizelimit.h"

#include <csignal>

void treatFileSizeLimitAsWriteError()
{
#ifdef SIGXFSZ
    // Ignored, the write returns EFBIG instead, which every writer of ours
    // reports. The game the tool starts gets the default action back.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
