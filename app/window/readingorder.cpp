// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readingorder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

void readInLayoutDirection(QLineEdit* edit)
{
    // An edit keeps its reading order apart from its layout direction, and
    // the one way in is the key the system sends when the user switches the
    // reading order of an edit (Ctrl and a Shift key on Windows). A disabled
    // edit ignores keys.
    QKeyEvent key(QEvent::KeyPress,
                  edit->layoutDirection() == Qt::RightToLeft ? Qt::Key_Direction_R
                                                             : Qt::Key_Direction_L,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &key);
}

DirectedLabel::DirectedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void DirectedLabel::paintEvent(QPaintEvent*)
{
    // The painter lays the text out in its own layout direction and mirrors
    // the alignment to match.
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          text(), foregroundRole());
}
