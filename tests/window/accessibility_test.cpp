// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told about the window: Qt's accessibility
// interfaces, which its bridges hand on to AT-SPI on Linux and to UI
// Automation on Windows.
#include "windowfixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>

namespace {

QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The window's tree as assistive technology walks it, child by child.
void walk(QAccessibleInterface* node, QList<QAccessibleInterface*>& nodes)
{
    nodes << node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i))
            walk(child, nodes);
    }
}

QList<QAccessibleInterface*> tree(QWidget* window)
{
    QList<QAccessibleInterface*> nodes;
    walk(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

class Accessibility : public ::testing::TestWithParam<const Edition*> {
protected:
    WindowFixture fx;
};

// The three fields no caption of their own names: each takes the label
// beside it, or its page's caption; the visible texts stay as they were.
TEST_P(Accessibility, FieldsAreNamedInTheEditionsLanguage)
{
    const Edition& e = *GetParam();
    TForm1& form = fx.start(e);
    const std::pair<QObject*, QString> names[] = {
        {form.Edit1, e.label1},
        {form.Edit2, e.label2},
        {form.LabeledEdit1, e.labeledEdit1Label},
        {form.Memo1, e.tab4},
    };
    for (const auto& [field, want] : names)
        EXPECT_EQ(accessibleName(field), want) << field->objectName().toStdString();
    EXPECT_EQ(form.Label1->text(), e.label1);
    EXPECT_EQ(form.Label2->text(), e.label2);
    EXPECT_EQ(form.Edit1->text(), e.edit1Placeholder);
    EXPECT_EQ(form.Edit2->text(), e.edit2Placeholder);
}

// Walked from the window down, every control a user can reach has a name,
// and no picture is there to be announced as an unnamed graphic.
TEST_P(Accessibility, EveryControlIsNamedAndNoPictureShows)
{
    TForm1& form = fx.start(*GetParam());
    form.show();
    const QList<QAccessibleInterface*> nodes = tree(&form);
    QMap<QAccessible::Role, int> controls;
    for (QAccessibleInterface* node : nodes) {
        const QAccessible::Role role = node->role();
        const QString what =
            node->object() ? node->object()->objectName() : QStringLiteral("a page tab");
        switch (role) {
        case QAccessible::EditableText:
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::PageTab:
            ++controls[role];
            EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty())
                << "role " << role << ": " << what.toStdString();
            break;
        case QAccessible::Graphic:
            ADD_FAILURE() << "a picture is announced: " << what.toStdString();
            break;
        default:
            break;
        }
    }
    // The whole window was walked: its fields, buttons (the tab bar's hidden
    // scroll buttons come on top), check boxes and page tabs.
    const bool chinese = GetParam()->hasAlwaysCover;
    EXPECT_EQ(controls[QAccessible::EditableText], 4);
    EXPECT_GE(controls[QAccessible::PushButton], chinese ? 6 : 5);
    EXPECT_EQ(controls[QAccessible::CheckBox], chinese ? 5 : 4);
    EXPECT_EQ(controls[QAccessible::PageTab], 4);

    // The pictures are there to be painted, just not listed.
    for (QLabel* picture : {form.Image1, form.Image2, form.Image3, form.Image4}) {
        if (!picture)
            continue;
        EXPECT_FALSE(picture->isHidden()) << picture->objectName().toStdString();
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(picture->parentWidget());
        EXPECT_EQ(page->indexOfChild(QAccessible::queryAccessibleInterface(picture)), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Accessibility, ::testing::ValuesIn(bothEditions()),
                         editionName);

} // namespace
