// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start page reads right to left, as Windows draws such edits and
// labels: the text lies against the right edge and neutral characters at
// its ends take their places from right-to-left order. Looked at in the
// controls' own pictures.
#include "windowfixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <optional>

namespace {

// Where a text is drawn in a control: the columns from its first to its
// last inked one, and the most rows inked in any of the first three and the
// last three inked columns (a dot inks two or three, a letter's stem many).
struct Ink {
    int left = 0;
    int right = 0;
    int leftRows = 0;
    int rightRows = 0;
};

// The control's picture with the text against the same control without
// text: what differs is ink.
std::optional<Ink> inkOf(QWidget* control, const std::function<void(const QString&)>& setText,
                         const QString& text)
{
    setText(QString());
    const QImage empty = control->grab().toImage();
    setText(text);
    const QImage drawn = control->grab().toImage();
    auto inked = [&](int x, int y) {
        const QColor a = empty.pixelColor(x, y), b = drawn.pixelColor(x, y);
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) >
               60;
    };
    QList<std::pair<int, int>> columns; // inked columns with their inked rows
    for (int x = 0; x < drawn.width(); ++x) {
        int rows = 0;
        for (int y = 0; y < drawn.height(); ++y)
            rows += inked(x, y);
        if (rows > 0)
            columns.append({x, rows});
    }
    if (columns.isEmpty())
        return std::nullopt;
    Ink ink{columns.constFirst().first, columns.constLast().first, 0, 0};
    for (qsizetype i = 0; i < qMin<qsizetype>(3, columns.size()); ++i) {
        ink.leftRows = qMax(ink.leftRows, columns.at(i).second);
        ink.rightRows = qMax(ink.rightRows, columns.at(columns.size() - 1 - i).second);
    }
    return ink;
}

struct Control {
    const char* name;
    // The text the control shows at start.
    std::function<QString(const Edition&)> startText;
};

const Control kControls[] = {
    {"Edit1", [](const Edition& e) { return e.edit1Placeholder; }},
    {"Edit2", [](const Edition& e) { return e.edit2Placeholder; }},
    {"LabeledEdit1", [](const Edition& e) { return e.labeledEdit1Text; }},
    {"LabeledEdit1Label", [](const Edition& e) { return e.labeledEdit1Label; }},
};

class ReadingOrder : public ::testing::TestWithParam<std::tuple<const Edition*, Control>> {
protected:
    void SetUp() override
    {
        form = &fx.start(*std::get<0>(GetParam()));
        control = form->findChild<QWidget*>(QString::fromLatin1(std::get<1>(GetParam()).name));
        ASSERT_NE(control, nullptr);
    }
    std::optional<Ink> ink(const QString& text)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return inkOf(
                control, [edit](const QString& t) { edit->setText(t); }, text);
        auto* label = qobject_cast<QLabel*>(control);
        return inkOf(
            control, [label](const QString& t) { label->setText(t); }, text);
    }

    WindowFixture fx;
    TForm1* form = nullptr;
    QWidget* control = nullptr;
};

TEST_P(ReadingOrder, TextLiesAgainstTheRightEdge)
{
    SKIP_WITHOUT_FONTS();
    const QString start = std::get<1>(GetParam()).startText(*std::get<0>(GetParam()));
    const QStringList texts{start, QStringLiteral("/home/用户/游戏/Zelnith.exe"),
                            QStringLiteral("/home/user/games/Zelnith.exe")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<Ink> drawn = ink(text);
        ASSERT_TRUE(drawn);
        // Within the frame's and the margins' few pixels of the right edge,
        // and well away from the left one.
        EXPECT_GE(drawn->right, control->width() - 12);
        EXPECT_GT(drawn->left, control->width() / 3);
    }
}

// "bad..." reads as "...bad" and "...bad" as "bad...": the dots at the ends
// go where right-to-left order puts them.
TEST_P(ReadingOrder, NeutralCharactersAtTheEndsFollowRightToLeftOrder)
{
    SKIP_WITHOUT_FONTS();
    auto isDot = [](int rows) { return rows <= 3; };

    const std::optional<Ink> trailing = ink(QStringLiteral("bad..."));
    ASSERT_TRUE(trailing);
    EXPECT_TRUE(isDot(trailing->leftRows)) << trailing->leftRows;
    EXPECT_FALSE(isDot(trailing->rightRows)) << trailing->rightRows;

    const std::optional<Ink> leading = ink(QStringLiteral("...bad"));
    ASSERT_TRUE(leading);
    EXPECT_FALSE(isDot(leading->leftRows)) << leading->leftRows;
    EXPECT_TRUE(isDot(leading->rightRows)) << leading->rightRows;
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ReadingOrder,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kControls)),
                         EditionAndCaseName());

class TypedReadingOrder : public ::testing::TestWithParam<const Edition*> {};

// What the user types into the enabled command line viewer runs from the
// right as well.
TEST_P(TypedReadingOrder, TypedTextRunsFromTheRight)
{
    SKIP_WITHOUT_FONTS();
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    QLineEdit* edit = form.LabeledEdit1;
    edit->setEnabled(true);
    form.show();
    form.activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    edit->clear();
    QApplication::processEvents();
    ASSERT_EQ(form.focusWidget(), edit);

    for (const char c : QByteArray("bad...")) {
        const QString text(QChar::fromLatin1(c));
        const int key = c == '.' ? Qt::Key_Period : Qt::Key_A + (c - 'a');
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(form.windowHandle(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(form.windowHandle(), &up);
    }
    ASSERT_EQ(edit->text(), QStringLiteral("bad..."));
    edit->clearFocus(); // no text cursor in the picture

    const std::optional<Ink> typed = inkOf(
        edit, [edit](const QString& t) { edit->setText(t); }, edit->text());
    ASSERT_TRUE(typed);
    EXPECT_GE(typed->right, edit->width() - 12);
    EXPECT_LE(typed->leftRows, 3); // the dots went to the left
}

INSTANTIATE_TEST_SUITE_P(BothEditions, TypedReadingOrder, ::testing::ValuesIn(bothEditions()),
                         editionName);

} // namespace
