// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The pictures the window shows, made when the program starts.

// A uniform translucent light blue, 836 x 188: tints the pages. Filled as
// the screen takes it, so that no picture has to be converted at start.
QPixmap tintPicture();

// A fully transparent 16 x 16 image: every tab carries it before its caption.
QIcon tabImage();

// The application icon in its nine sizes, 256 down to 16 pixels.
QIcon applicationIcon();
// The icon drawn anew at size x size pixels, on a transparent ground.
QImage applicationIconImage(int size);
// The nine sizes, largest first.
const QList<int>& applicationIconSizes();

// The application icon as a Windows .ico file: every size as a PNG image
// with 32 bits per pixel, largest first.
QByteArray iconFileBytes();
