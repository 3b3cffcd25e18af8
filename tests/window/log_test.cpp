// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The log panel saved to consoleinfo.log, the flag listing, and the newest
// line kept in view.
#include "../common/filesizelimit.h"
#include "log/logpanel.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <functional>
#include <optional>
#include <string_view>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString kSaved = QStringLiteral("保存调试运行记录文件成功!");
const QString kLogName = QStringLiteral("consoleinfo.log");

QByteArray crlfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class LogFile : public ::testing::TestWithParam<const Edition*> {};

TEST_P(LogFile, SavedOnceAndTwice)
{
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    const QStringList startup = fx.log();
    const QStringList saveLines{QStringLiteral("Button5Click：--------------------------"),
                                QStringLiteral("consoleinfo.log保存完成")};

    fx.dialogs.expectMessage(kSaved);
    form.Button5->click();
    const QByteArray first = fx.readFile(kLogName);
    EXPECT_EQ(first, crlfLines(startup + saveLines));
    EXPECT_FALSE(first.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(first.endsWith("\r\n"));

    fx.dialogs.expectMessage(kSaved);
    form.Button5->click();
    EXPECT_EQ(fx.readFile(kLogName), first + crlfLines(saveLines));
    // Nothing but the log file is left in the folder.
    EXPECT_EQ(QDir(fx.programDir()).entryList(QDir::Files | QDir::Hidden), QStringList{kLogName});
}

// Lines logged before the log page is first shown are all there when it is,
// in order, and the same as those saved.
// The file is UTF-8 whatever the system's code page for 8-bit text: a log
// written in the Windows ANSI code page would hold other bytes for this
// line, or question marks.
TEST_P(LogFile, SavedAsUtf8WhateverTheCodePage)
{
    const QString line = QStringLiteral("检测存在目录：D:\\游戏\\城堡 关卡.dif ü ∑");
#ifdef Q_OS_WIN
    ASSERT_NE(GetACP(), UINT(CP_UTF8)) << "the ANSI code page is UTF-8 here: the row shows nothing";
    ASSERT_NE(line.toLocal8Bit(), line.toUtf8());
#endif
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    form.logPanel().append(line);
    fx.dialogs.expectMessage(kSaved);
    form.Button5->click();
    const QByteArray saved = fx.readFile(kLogName);
    EXPECT_TRUE(saved.contains("\r\n" + line.toUtf8() + "\r\nButton5Click："))
        << saved.toStdString();
    EXPECT_EQ(saved, crlfLines(fx.log()));
    EXPECT_FALSE(saved.startsWith("\xEF\xBB\xBF"));
}

TEST_P(LogFile, StartLinesShowWhenTheLogPageIsFirstShown)
{
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    form.show();
    form.PageControl1->setCurrentIndex(3);
    const QStringList shown = logPanelLines(form.Memo1);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.constFirst(), GetParam()->memoFirstLine);
    EXPECT_EQ(shown.at(1), QStringLiteral("FormCreate：---------------------------"));

    fx.dialogs.expectMessage(kSaved);
    form.Button5->click();
    EXPECT_EQ(fx.readFile(kLogName), crlfLines(logPanelLines(form.Memo1)));
}

TEST_P(LogFile, TextTypedByTheUserIsSavedAsTyped)
{
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    form.Memo1->moveCursor(QTextCursor::End);
    form.Memo1->insertPlainText(QStringLiteral(" typed"));
    form.Memo1->insertPlainText(QStringLiteral("\n第二行"));
    form.Memo1->insertPlainText(QString(QChar::LineSeparator) + QStringLiteral("soft break"));
    const QStringList before = fx.log();

    fx.dialogs.expectMessage(kSaved);
    form.Button5->click();
    const QByteArray saved = fx.readFile(kLogName);
    EXPECT_TRUE(saved.contains("stclipb值：0 typed\r\n第二行\r\nsoft break\r\nButton5Click："))
        << saved.toStdString();
    EXPECT_EQ(before.size() + 2, fx.log().size());
}

// A save that fails: the error, then, once it is answered, a line in the
// panel that says so after the line that the saved file would have ended
// with. What was there stays.
TEST_P(LogFile, FailedSaveSaysSoAfterTheError)
{
    const QByteArray oldLog = "old\r\n";
    struct Case {
        const char* name;
        QString error;
        std::function<void(WindowFixture&)> setUp;
        std::function<void(WindowFixture&)> check;
    };
    const Case cases[] = {
        {"folder_in_the_way",
         QStringLiteral("Unable to create file \"%1\"").arg(shownPath("consoleinfo.log")),
         [](WindowFixture& f) { ASSERT_TRUE(QDir(f.programDir()).mkdir(kLogName)); },
         [](WindowFixture& f) { EXPECT_TRUE(QFileInfo(f.path(kLogName)).isDir()); }},
#ifndef _WIN32
        // The log is longer than the file-size limit lets a file be.
        {"file_size_limit", QStringLiteral("Stream write error"),
         [&](WindowFixture& f) { f.writeFile(kLogName, oldLog); },
         [&](WindowFixture& f) { EXPECT_EQ(f.readFile(kLogName), oldLog); }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture fx;
        c.setUp(fx);
        TForm1& form = fx.start(*GetParam());
        const qsizetype lines = fx.log().size();
        QString lastLineDuringError;
        fx.dialogs.expectError(c.error, true, [&] { lastLineDuringError = fx.log().constLast(); });
        {
#ifndef _WIN32
            std::optional<FileSizeLimit> limit;
            if (std::string_view(c.name) == "file_size_limit")
                limit.emplace(64);
#endif
            form.Button5->click();
        }
        c.check(fx);
        EXPECT_EQ(lastLineDuringError, QStringLiteral("consoleinfo.log保存完成"));
        EXPECT_EQ(fx.logSince(lines),
                  QStringList({"Button5Click：--------------------------",
                               "consoleinfo.log保存完成", GetParam()->logSaveFailed}));
        EXPECT_EQ(fx.terminations, 0);
        const QStringList files = QDir(fx.programDir()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_TRUE(files.isEmpty() || files == QStringList{kLogName})
            << files.join(u' ').toStdString();
    }
}

TEST_P(LogFile, FolderThatCannotBeWrittenIsReported)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows removes no folder that is a working directory, and no permission bit "
                    "takes a folder's writing away";
#endif
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    // Make the working directory a folder that is gone: nothing can be
    // created there, whoever runs the test.
    QTemporaryDir doomed;
    QDir::setCurrent(doomed.path());
    doomed.remove();

    fx.dialogs.expectError(
        QStringLiteral("Unable to create file \"%1\"").arg(shownPath("consoleinfo.log")));
    form.Button5->click();
}

TEST_P(LogFile, CancelInTheErrorDialogEndsTheProgram)
{
    WindowFixture fx;
    TForm1& form = fx.start(*GetParam());
    ASSERT_TRUE(QDir(fx.programDir()).mkdir(kLogName));
    fx.dialogs.expectError(
        QStringLiteral("Unable to create file \"%1\"").arg(shownPath("consoleinfo.log")), false);
    form.Button5->click();
    EXPECT_EQ(fx.terminations, 1);
    EXPECT_EQ(fx.log().constLast(), QStringLiteral("consoleinfo.log保存完成"));
}

TEST_P(LogFile, ExistingLogIsReplaced)
{
    WindowFixture fx;
    fx.writeFile(kLogName, "an old log that is much longer than the new one will be......\r\n");
    TForm1& form = fx.start(*GetParam());
    fx.dialogs.expectMessage(kSaved);
    form.Button5->click();
    EXPECT_TRUE(fx.readFile(kLogName).startsWith(GetParam()->memoFirstLine.toUtf8() + "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, LogFile, ::testing::ValuesIn(bothEditions()), editionName);

TEST(FlagListing, ShowsTheFourFlags)
{
    WindowFixture fx;
    TForm1& form = fx.start(chineseEdition());
    qsizetype lines = fx.log().size();
    form.Button6->click();
    EXPECT_EQ(fx.logSince(lines),
              QStringList({"Button6Click：--------------------------", "变量数值检测开始",
                           "stclipb：0", "existini：0", "alwayshm：0", "alwayscover1"}));

    // After applying with every option ticked, all four read 1.
    for (QCheckBox* box :
         {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.CheckBox5})
        box->setChecked(true);
    fx.dialogs.expectMessage(QStringLiteral("设置已保存~"));
    form.Button4->click();
    lines = fx.log().size();
    form.Button6->click();
    EXPECT_EQ(fx.logSince(lines).mid(2),
              QStringList({"stclipb：1", "existini：1", "alwayshm：1", "alwayscover1"}));
}

TEST(FlagListing, EnglishEditionHasNoListingButton)
{
    WindowFixture fx;
    TForm1& form = fx.start(englishEdition());
    EXPECT_EQ(form.Button6, nullptr);
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Button6")), nullptr);
}

// The log panel after a handler: the newest line is in view, whether the
// log page was in front, behind and never shown yet, or behind after the
// user had scrolled it up.
struct NewestLineCase {
    const char* name;
    bool logPageShownBefore; // and scrolled to its top
    int pageDuringPress;
};

const NewestLineCase kNewestLineCases[] = {
    {"log_page_never_shown", false, 0},
    {"log_page_scrolled_up_then_behind", true, 1},
    {"log_page_in_front_scrolled_up", true, 3},
};

class NewestLine : public ::testing::TestWithParam<std::tuple<const Edition*, NewestLineCase>> {};

// Whether the last line of the panel lies within its visible part.
bool lastLineInView(const QPlainTextEdit* memo)
{
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    const QRect line = memo->cursorRect(end);
    return memo->viewport()->rect().contains(line.topLeft()) &&
           memo->viewport()->rect().contains(line.bottomLeft());
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST_P(NewestLine, IsInViewAfterEachHandler)
{
    const Edition& e = *std::get<0>(GetParam());
    const NewestLineCase& c = std::get<1>(GetParam());
    WindowFixture fx;
    TForm1& form = fx.start(e);
    form.show();
    for (int i = 0; i < 40; ++i)
        form.logPanel().append(QStringLiteral("line %1").arg(i));
    if (c.logPageShownBefore) {
        form.PageControl1->setCurrentIndex(3);
        settle();
        form.Memo1->verticalScrollBar()->setValue(0);
        settle();
        ASSERT_FALSE(lastLineInView(form.Memo1));
    }
    form.PageControl1->setCurrentIndex(c.pageDuringPress);
    settle();

    // Nothing chosen yet: the test button logs two lines after its message.
    fx.dialogs.expectMessage(e.fillInInputs);
    form.Button3->click();
    form.PageControl1->setCurrentIndex(3);
    settle();

    EXPECT_EQ(fx.log().constLast(), QStringLiteral("调试所需条件内容填写不符或未设置！"));
    EXPECT_TRUE(lastLineInView(form.Memo1));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NewestLine,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kNewestLineCases)),
                         EditionAndCaseName());

} // namespace
