// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "firstshow.h"

#include <QEvent>
#include <QWidget>

namespace {

// A child object of the widget watches its events; at the first Show it unhooks itself, asks to be
// deleted and runs the stored work. A widget never shown takes the work with it, unrun.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* widget, std::function<void()> work)
        : QObject(widget), m_work(std::move(work))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            // Held in a local, so the running callable does not depend on this object.
            const std::function<void()> work = std::move(m_work);
            deleteLater();
            work();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void onFirstShow(QWidget* widget, std::function<void()> work)
{
    new FirstShow(widget, std::move(work));
}
