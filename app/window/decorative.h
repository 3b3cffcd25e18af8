// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QObject;
class QWidget;

// A widget that only decorates (the tint over the pages): screen readers and
// other assistive technology do not see it, so they do not announce it as an
// unnamed picture. It is still painted and stacked like any widget.
void markDecorative(QWidget* widget);
bool isDecorative(const QObject* object);

// Has the plain widgets made from now on (pages, windows) leave their
// decorative children out of what assistive technology sees. Call it before
// making them: Qt keeps the first view it gives of a widget.
void keepDecorationsUnseen();
