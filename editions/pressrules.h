// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editions/edition.h"
#include "launch/press.h"

// The rules of the press that the edition fixes: its option, log line and
// messages.
press::Rules pressRules(const Edition& edition);
