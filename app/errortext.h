// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text of the standard error dialog for a failure's message.
QString standardErrorText(const QString& message);
