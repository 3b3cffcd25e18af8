// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

// Paints the window's pictures in code instead of loading them. applicationIconSizes sets the
// sizes and their order for both the QIcon and the .ico bytes, and applicationIconImage draws each
// one. The functions that make a QPixmap need the GUI application to exist first; the .ico path
// works on QImage alone.
QPixmap tintPicture()
{
    QPixmap picture(836, 188);
    picture.fill(QColor(91, 154, 214, 56));
    return picture;
}

QIcon tabImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(91, 154, 214, 0));
    return QIcon(QPixmap::fromImage(image));
}

const QList<int>& applicationIconSizes()
{
    static const QList<int> sizes{256, 128, 96, 72, 64, 48, 32, 24, 16};
    return sizes;
}

// A blue ball rolling over a tile edge.
QImage applicationIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes are fractions of the side, so they scale together. The ball's box ends at 0.06 + 0.64
    // = 0.70, the tile's top edge: 179.2 at size 256.
    const qreal s = size;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 84, 98));
    painter.drawRoundedRect(QRectF(s * 0.04, s * 0.70, s * 0.92, s * 0.24), s * 0.05, s * 0.05);

    // The focal point lies up and left of the ball's middle, which puts the highlight there.
    QRadialGradient ball(QPointF(s * 0.40, s * 0.30), s * 0.42, QPointF(s * 0.36, s * 0.26));
    ball.setColorAt(0.0, QColor(235, 245, 255));
    ball.setColorAt(0.35, QColor(91, 154, 214));
    ball.setColorAt(1.0, QColor(20, 60, 120));
    painter.setBrush(ball);
    painter.drawEllipse(QRectF(s * 0.18, s * 0.06, s * 0.64, s * 0.64));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QIcon applicationIcon()
{
    // Drawn once: the application and its window share it.
    static const QIcon icon = [] {
        QIcon drawn;
        for (int size : applicationIconSizes())
            drawn.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
        return drawn;
    }();
    return icon;
}

namespace {

// Appends the low byte first: 150 in 4 bytes becomes 96 00 00 00 in hex.
void putLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray iconFileBytes()
{
    // Encoded before the directory is written, since its entries hold each image's length and
    // offset.
    QList<QByteArray> images;
    for (int size : applicationIconSizes()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        applicationIconImage(size).save(&buffer, "PNG");
        images << png;
    }
    QByteArray ico;
    putLittleEndian(ico, 0, 2); // reserved
    putLittleEndian(ico, 1, 2); // an icon
    putLittleEndian(ico, quint32(images.size()), 2);
    // The first PNG follows a 6-byte header and 16 bytes per entry: 6 + 16 * 9 = 150. Each later
    // offset adds the length before it.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = applicationIconSizes().at(i);
        ico += char(size == 256 ? 0 : size); // 0 stands for 256
        ico += char(size == 256 ? 0 : size);
        putLittleEndian(ico, 0, 1); // no palette
        putLittleEndian(ico, 0, 1);
        putLittleEndian(ico, 1, 2);  // colour planes
        putLittleEndian(ico, 32, 2); // bits per pixel
        putLittleEndian(ico, quint32(images.at(i).size()), 4);
        putLittleEndian(ico, offset, 4);
        offset += quint32(images.at(i).size());
    }
    // Same order as the entries, or the offsets would point at the wrong images.
    for (const QByteArray& png : images)
        ico += png;
    return ico;
}
