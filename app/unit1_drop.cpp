// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unit1.h"
#include "window/filedrop.h"

#include <QDropEvent>

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Drags reach the control under the cursor, or the nearest one around
    // it that takes drops; the edits and the log panel would take text.
    // Whichever it is, the window decides, and the control sees nothing.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QWidget::eventFilter(watched, event);
    if (handleDrag(event))
        event->accept();
    else
        event->ignore();
    return true;
}

bool TForm1::handleDrag(QEvent* event)
{
    auto* drag = static_cast<QDropEvent*>(event);
    // While a handler runs (a message box is open, say) the window takes
    // nothing, and it takes one drop at a time: nothing waits its turn.
    if (m_handlersRunning > 0 || m_dropPending)
        return false;
    const Qt::DropAction action = takingAction(drag->possibleActions());
    if (action == Qt::IgnoreAction)
        return false;
    const FileDrop drop =
        readFileDrop(drag->mimeData(), m_edition.gameFilter, gameExecutablesFilter());
    if (drop.kind == FileDrop::Kind::Refused)
        return false;
    drag->setDropAction(action);
    if (event->type() != QEvent::Drop)
        return true;
    // The source waits for the drop to return (on Windows its whole drag
    // does), so the choice, with its message boxes, comes after it.
    m_dropPending = true;
    QMetaObject::invokeMethod(
        this,
        [this, drop] {
            m_dropPending = false;
            guarded([this, &drop] {
                if (drop.kind == FileDrop::Kind::Interior)
                    takeInterior(drop.path);
                else
                    takeGame(drop.path);
            });
        },
        Qt::QueuedConnection);
    return true;
}
