// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The filter text of the file dialogs, as Qt's dialog is given it, and the
// language of Qt's own texts in the dialogs.
#include "../common/qtprinters.h"
#include "editions/edition.h"
#include "errortext.h"
#include "window/fileopendialog.h"
#include "window/qtdialogs.h"
#include "window/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Two parameterised suites. The first passes bar-separated filter strings through
// QtDialogs::qtNameFilters and compares the lists that come back. The second installs Qt's
// translations for one edition, brings up an error box and a file dialog, and compares their
// button captions with the words listed for that edition. The translator is installed in SetUp, so
// it is in place before a test body creates a dialog, and it is taken down again before the next
// parameter runs.
struct FilterCase {
    const char* name;
    QString filter;
    QStringList qt;
};

// Descriptions and patterns alternate, separated by bars. A pattern the description already holds
// is not added twice: "DIF File(*.dif)|*.dif" stays "DIF File(*.dif)", while "All|*" becomes "All
// (*)". "Lonely" has no pattern after it and yields no entry at all.
const FilterCase kFilters[] = {
    {"pattern_in_description",
     QStringLiteral("可执行文件(*.exe)|*.exe"),
     {QStringLiteral("可执行文件(*.exe)")}},
    {"pattern_only_after_bar",
     QStringLiteral("Programs|*.exe"),
     {QStringLiteral("Programs (*.exe)")}},
    {"two_entries",
     QStringLiteral("DIF File(*.dif)|*.dif|All|*"),
     {QStringLiteral("DIF File(*.dif)"), QStringLiteral("All (*)")}},
    {"description_without_pattern", QStringLiteral("Lonely"), {}},
};

class QtFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtFilter, Converts)
{
    EXPECT_EQ(QtDialogs::qtNameFilters(GetParam().filter), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Filters, QtFilter, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Qt's own texts in the edition's language: the Chinese edition's dialogs
// read as on a Chinese Windows, the English one's stay English. The texts
// the tool itself shows are never translated.
struct QtTextsCase {
    const char* name;
    const Edition* edition;
    QString ok, cancel, open;
};

class QtTexts : public ::testing::TestWithParam<QtTextsCase> {
protected:
    void SetUp() override { m_translator = installQtTranslations(*GetParam().edition); }
    void TearDown() override
    {
        // A null pointer means nothing was installed. Otherwise the fixture owns the translator
        // and removes it, so that its texts do not reach the next edition's dialogs.
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
        }
    }
    QTranslator* m_translator = nullptr;
};

// A button's text without its keyboard mnemonic: "&Open", "打开(&O)".
QString withoutMnemonic(QString text)
{
    // The bracketed form goes first: "打开(&O)" becomes "打开" in one step. With the ampersand removed
    // first, the pattern would no longer match and "(O)" would stay.
    return text.remove(QRegularExpression(QStringLiteral("\\(&\\w\\)"))).remove(u'&');
}

TEST_P(QtTexts, ErrorDialogButtons)
{
    const QtTextsCase& c = GetParam();
    const QString message = QStringLiteral("Unable to create file \"./config.ini\"");
    QString text, ok, cancel;
    // error() blocks until its box is closed, so the look at the box is queued beforehand and runs
    // from the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The texts are copied while the box exists; they are compared after error() has returned.
        text = box->text();
        ok = box->button(QMessageBox::Ok)->text();
        cancel = box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    EXPECT_TRUE(dialogs.error(standardErrorText(message)));
    EXPECT_EQ(text, standardErrorText(message));
    EXPECT_TRUE(text.contains(QStringLiteral("Press OK to ignore and risk data corruption.")));
    EXPECT_EQ(withoutMnemonic(ok), c.ok);
    EXPECT_EQ(withoutMnemonic(cancel), c.cancel);
}

TEST_P(QtTexts, FileDialogButtons)
{
    const QtTextsCase& c = GetParam();
    OpenDialogState state;
    state.title = QStringLiteral("选择待测试的模型文件");
    state.filter = c.edition->interiorFilter;
    // The dialog is built but not shown. Its button box is already there as a child, so the
    // captions can be read without an event loop.
    FileOpenDialog dialog(nullptr, state);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(withoutMnemonic(buttons->button(QDialogButtonBox::Open)->text()), c.open);
    EXPECT_EQ(withoutMnemonic(buttons->button(QDialogButtonBox::Cancel)->text()), c.cancel);
    EXPECT_EQ(dialog.windowTitle(), state.title);
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, QtTexts,
    ::testing::Values(QtTextsCase{"chinese", &chineseEdition(), QStringLiteral("确定"),
                                  QStringLiteral("取消"), QStringLiteral("打开")},
                      QtTextsCase{"english", &englishEdition(), QStringLiteral("OK"),
                                  QStringLiteral("Cancel"), QStringLiteral("Open")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
