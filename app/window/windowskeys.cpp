// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowskeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

class WindowsKeys : public QObject {
public:
    WindowsKeys(QWidget* window, QTabWidget* pages) : QObject(window), m_pages(pages) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                modifiers == Qt::NoModifier) {
                // One press per stroke, not one per repeat of a held key.
                if (!key->isAutoRepeat() && button->isEnabled())
                    button->click();
                return true;
            }
            return false;
        }
        // A key no control took has come up to the window. Inside the pages
        // the page control turns them itself; from the test button too.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            modifiers == Qt::ControlModifier && watched != m_pages) {
            QCoreApplication::sendEvent(m_pages, key);
            return key->isAccepted();
        }
        return false;
    }

private:
    QTabWidget* m_pages;
};

} // namespace

void useWindowsKeys(QWidget* window, QTabWidget* pages)
{
    auto* keys = new WindowsKeys(window, pages);
    window->installEventFilter(keys);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(keys);
}
