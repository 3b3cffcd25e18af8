/*
 * Draws the program's pictures in code: a flat translucent tint, a fully transparent tab icon and
 * the application icon, painted afresh for each listed size and then kept in one shared QIcon.
 * Both icons go through QPixmap, so the QApplication must exist first.
 */
#include "pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

QImage tintPicture()
{
    QImage image(836, 188, QImage::Format_Indexed8);
    image.setColorTable({qRgba(91, 154, 214, 56)});
    // Index 0 is the colour table's only entry, so every pixel gets alpha 56 of 255, about 22%
    // opaque.
    image.fill(0);
    return image;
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
    const qreal s = size;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 84, 98));
    painter.drawRoundedRect(QRectF(s * 0.04, s * 0.70, s * 0.92, s * 0.24), s * 0.05, s * 0.05);

    QRadialGradient ball(QPointF(s * 0.40, s * 0.30), s * 0.42, QPointF(s * 0.36, s * 0.26));
    ball.setColorAt(0.0, QColor(235, 245, 255));
    ball.setColorAt(0.35, QColor(91, 154, 214));
    ball.setColorAt(1.0, QColor(20, 60, 120));
    painter.setBrush(ball);
    // The ball's box ends at 0.06 + 0.64 = 0.70 of the size, where the tile's top lies, so they
    // touch at every size.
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
