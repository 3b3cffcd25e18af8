// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decorative.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

namespace {

constexpr char kDecorative[] = "interiortest_decorative";

// A plain widget as Qt's accessibility shows it, less its decorative
// children. Assistive technology walks a window through the children each
// widget lists (AT-SPI on Linux, UI Automation on Windows), so what a page
// does not list is not there for it. A widget without decorative children
// is shown exactly as Qt would show it.
class WithoutDecorations : public QAccessibleWidget {
public:
    explicit WithoutDecorations(QWidget* widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return kept().size(); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> children = kept();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return kept().indexOf(const_cast<QAccessibleInterface*>(child));
    }

private:
    // Qt's own list of the children, which it filters already (menus,
    // rubber bands and the like), without the decorative ones.
    QList<QAccessibleInterface*> kept() const
    {
        QList<QAccessibleInterface*> children;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child && !isDecorative(child->object()))
                children << child;
        }
        return children;
    }
};

// Qt asks the factories for each class of a widget, most derived first;
// "QWidget" is reached by the widgets that no other interface claims (pages,
// the window), which are the ones Qt would show as a plain QAccessibleWidget.
QAccessibleInterface* plainWidgetInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType())
        return new WithoutDecorations(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void markDecorative(QWidget* widget)
{
    widget->setProperty(kDecorative, true);
}

void keepDecorationsUnseen()
{
    // Installing the same factory again changes nothing.
    QAccessible::installFactory(plainWidgetInterface);
}

bool isDecorative(const QObject* object)
{
    return object && object->property(kDecorative).toBool();
}
