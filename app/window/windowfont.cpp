// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowfont.h"

#include "editions/edition.h"

#include <QApplication>
#include <QFontInfo>

bool drawnInOwnFace(const QFont& font)
{
    return QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

static QFont substituteFont(const Edition& e)
{
    QFont font = QApplication::font();
    font.setFamilies(e.fontSubstitutes);
    font.setPixelSize(e.fontSubstituteSize);
    return font;
}

#ifdef Q_OS_WIN

QFont windowFont(const Edition& e)
{
    // The system's own face, where Windows draws the font in it.
    const QFont font = QApplication::font();
    return drawnInOwnFace(font) ? font : substituteFont(e);
}

#else

QFont windowFont(const Edition& e)
{
    return substituteFont(e);
}

#endif
