// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startupguards/qtconfined.h"

// A Qt of the system's takes its files where the system keeps them: the
// programs built on it change nothing.
namespace qtconfined {

void beforeApplication() {}

void afterApplication() {}

} // namespace qtconfined
