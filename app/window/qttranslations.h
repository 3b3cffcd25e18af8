// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editions/edition.h"

class QTranslator;

// Installs Qt's own texts in the edition's language (the buttons of message
// boxes, the file dialog), from the copy built into the program. Returns the
// translator, which belongs to the application, or null for an edition in
// Qt's own English or when the texts cannot be loaded. The edition's own
// texts are not touched.
QTranslator* installQtTranslations(const Edition& edition);
