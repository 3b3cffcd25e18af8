// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <algorithm>

QString buildTestCommand(const QString& gamePath, const QString& interiorName)
{
    return u'"' + gamePath + QStringLiteral("\" -test ") + quoteArgumentIfNeeded(interiorName);
}

QString quoteArgumentIfNeeded(const QString& argument)
{
    const bool needsQuotes = std::any_of(argument.begin(), argument.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'"';
    });
    if (!needsQuotes)
        return argument;

    // The rules by which the C runtime splits a command line: backslashes are
    // literal unless they come before a double quote, where each pair stands
    // for one backslash and an odd one escapes the quote. The closing quote
    // added here counts too, so backslashes at the end are doubled.
    QString quoted(u'"');
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            quoted += QString(backslashes * 2 + 1, u'\\');
        else
            quoted += QString(backslashes, u'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted += QString(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}
