// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

struct Edition;

// Whether the system draws a font in the face it names. Where the face is
// missing, Qt draws in whichever face comes first in the system's list
// (on Wine without its own fonts, "MS Shell Dlg" turns into a mathematics
// face whose letters measure several lines high, so that a line edit
// centres its text above its visible area).
bool drawnInOwnFace(const QFont& font);

// The window's own font: the system's interface font on Windows, which the
// layout's sizes were made for, where the system has it; elsewhere, and on
// a Windows system without it, the edition's stand-in for it.
QFont windowFont(const Edition& e);
