// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errortext.h"

// Adds a full stop only where the message lacks one, so "Disk full" becomes "Disk full." before
// the fixed instructions.
QString standardErrorText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Cancel to kill the program.");
}
