// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The fake game the tests start: the one built beside them, or the copy that
// INTERIORTEST_FAKEGAME names where the build tree is out of the test user's
// reach (scripts/test-unprivileged runs suites as nobody from copies).
inline QString fakeGamePath()
{
    return qEnvironmentVariable("INTERIORTEST_FAKEGAME", QStringLiteral(FAKEGAME_PATH));
}
