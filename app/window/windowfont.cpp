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

QFont windowFont(const Edition& e)
{
    QFont font = QApplication::font();
#ifdef Q_OS_WIN
    if (drawnInOwnFace(font))
        return font;
#endif
    font.setFamilies(e.fontSubstitutes);
    font.setPixelSize(e.fontSubstituteSize);
    return font;
}
