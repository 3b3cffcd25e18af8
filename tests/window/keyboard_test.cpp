// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window from the keyboard, with key events delivered to the window as
// the system delivers them: Tab through the log page, Enter and Space on a
// focused button, Ctrl+Tab through the pages.
#include "log/logpanel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

namespace {

// One keystroke as Qt describes it: the key code, the modifiers held and the text it would type.
// An empty text stands for a key that types nothing.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

const Key kTab{Qt::Key_Tab, Qt::NoModifier, "\t"};
// Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift, so the backward keys need that
// code to be recognised.
const Key kShiftTab{Qt::Key_Backtab, Qt::ShiftModifier, ""};
const Key kCtrlTab{Qt::Key_Tab, Qt::ControlModifier, ""};
const Key kCtrlShiftTab{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, ""};
const Key kReturn{Qt::Key_Return, Qt::NoModifier, "\r"};
// The keypad's Enter has its own key code and modifier, so it is tried apart from Return.
const Key kKeypadEnter{Qt::Key_Enter, Qt::KeypadModifier, "\r"};
const Key kSpace{Qt::Key_Space, Qt::NoModifier, " "};

// Shows the window and makes it the active one, as a user finds it.
void show(TForm1& form)
{
    form.show();
    form.activateWindow();
    // Lets the pending show and activation events arrive before a test moves the focus or sends
    // keys.
    QApplication::processEvents();
}

// A key pressed and let go, handed to the window, which passes it to the
// control with the focus.
void press(TForm1& form, const Key& k)
{
    // A top-level widget has a window handle once its native window exists, so the form must have
    // been shown before this is called.
    QWindow* window = form.windowHandle();
    QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, QString::fromLatin1(k.text));
    QCoreApplication::sendEvent(window, &down);
    // The release matters as well as the press: a Qt button held down with Space clicks when the
    // key comes up. sendEvent returns after the event is handled, so the two cannot overlap.
    QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers, QString::fromLatin1(k.text));
    QCoreApplication::sendEvent(window, &up);
    QApplication::processEvents();
}

QString focused(TForm1& form)
{
    // Asks the form, not the application, for its focus widget. The answer holds even when the
    // desktop has not made the window active. With no focus at all the name is empty.
    QWidget* w = form.focusWidget();
    return w ? w->objectName() : QString();
}

void focus(TForm1& form, QWidget* page, QWidget* control)
{
    // The page is turned first because a control on a hidden page cannot take the focus yet.
    form.PageControl1->setCurrentWidget(page);
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

class Keyboard : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
    // The edition flag hasAlwaysCover marks the Chinese edition here; the tests use it to decide
    // whether Button6 is expected.
    bool chinese() const { return e().hasAlwaysCover; }

    // Starts the edition under test and shows it, which press() relies on for its window handle.
    TForm1& shown()
    {
        TForm1& form = fx.start(e());
        show(form);
        return form;
    }
    // Returns void because the ASSERT macros require it. The check makes sure the keys that follow
    // start from the log panel.
    void onLogPage(TForm1& form)
    {
        focus(form, form.TabSheet4, form.Memo1);
        ASSERT_EQ(focused(form), QStringLiteral("Memo1"));
    }

    WindowFixture fx;
};

TEST_P(Keyboard, TabLeavesTheLogPanelAndWalksItsPage)
{
    TForm1& form = shown();
    onLogPage(form);
    const QString before = logPanelText(form.Memo1);

    QStringList forward;
    // The log page has two buttons after the panel in the Chinese edition and one in the English.
    // Chinese goes Memo1, Button5, Button6 and back; English goes Memo1, Button5 and back.
    for (int i = 0; i < (chinese() ? 2 : 1); ++i) {
        press(form, kTab);
        forward << focused(form);
    }
    QStringList back;
    for (int i = 0; i < (chinese() ? 2 : 1); ++i) {
        press(form, kShiftTab);
        back << focused(form);
    }

    if (chinese()) {
        EXPECT_EQ(forward, QStringList({"Button5", "Button6"}));
        EXPECT_EQ(back, QStringList({"Button5", "Memo1"}));
    } else {
        EXPECT_EQ(forward, QStringList({"Button5"}));
        EXPECT_EQ(back, QStringList({"Memo1"}));
    }
    // No tab character went into the log.
    EXPECT_EQ(logPanelText(form.Memo1), before);
}

TEST_P(Keyboard, TabFromTheLastButtonGoesOnToTheTestButton)
{
    TForm1& form = shown();
    onLogPage(form);
    press(form, kTab);
    // The Chinese edition needs one more Tab to pass Button6, so it takes three presses to reach
    // Button3 where the English takes two.
    if (chinese())
        press(form, kTab);
    press(form, kTab);
    EXPECT_EQ(focused(form), QStringLiteral("Button3"));
}

// A key with a label for its case; the test body reads just the key.
struct ButtonKey {
    const char* name;
    Key key;
};

class KeyPressesButton : public ::testing::TestWithParam<std::tuple<const Edition*, ButtonKey>> {};

TEST_P(KeyPressesButton, SavesTheLogFromItsButton)
{
    const Edition& e = *std::get<0>(GetParam());
    const Key& key = std::get<1>(GetParam()).key;
    WindowFixture fx;
    TForm1& form = fx.start(e);
    show(form);
    focus(form, form.TabSheet4, form.Button5);
    ASSERT_EQ(focused(form), QStringLiteral("Button5"));

    // The expected message is set before the key is pressed, since the click brings the message up
    // while the key is handled.
    fx.dialogs.expectMessage(QStringLiteral("保存调试运行记录文件成功!"));
    press(form, key);

    fx.dialogs.verifyDone();
    EXPECT_TRUE(
        fx.readFile(QStringLiteral("consoleinfo.log")).endsWith("consoleinfo.log保存完成\r\n"));
    // Pressed once: one header in the log.
    EXPECT_EQ(fx.log().count(QStringLiteral("Button5Click：--------------------------")), 1);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, KeyPressesButton,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::Values(ButtonKey{"Return", kReturn},
                                                              ButtonKey{"KeypadEnter",
                                                                        kKeypadEnter},
                                                              ButtonKey{"Space", kSpace})),
                         EditionAndCaseName());

TEST_P(Keyboard, EnterOnTheTestButtonRunsTheTest)
{
    TForm1& form = shown();
    // Button3 lies on the form itself, so no page has to be turned before it takes the focus.
    form.Button3->setFocus(Qt::TabFocusReason);
    fx.dialogs.expectMessage(e().fillInInputs);
    press(form, kReturn);
    fx.dialogs.verifyDone();
    EXPECT_EQ(fx.log().constLast(), QStringLiteral("调试所需条件内容填写不符或未设置！"));
}

TEST_P(Keyboard, EnterOnAFocusedCheckBoxChangesNothing)
{
    // Enter must neither tick the box nor turn the page it is on.
    TForm1& form = shown();
    focus(form, form.TabSheet2, form.CheckBox1);
    press(form, kReturn);
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
}

TEST_P(Keyboard, CtrlTabTurnsThePagesWhereverTheFocusIs)
{
    TForm1& form = shown();
    auto page = [&form] { return form.PageControl1->currentIndex(); };

    // From inside a page: the log panel, where Tab alone moves the focus.
    onLogPage(form);
    // The log page is the last, index 3, so going forward wraps round to 0. The four presses give
    // 0, 1, 0 and, wrapping backward, 3.
    press(form, kCtrlTab);
    EXPECT_EQ(page(), 0);
    press(form, kCtrlTab);
    EXPECT_EQ(page(), 1);
    press(form, kCtrlShiftTab);
    EXPECT_EQ(page(), 0);
    press(form, kCtrlShiftTab);
    EXPECT_EQ(page(), 3);

    // From the test button below the pages.
    form.Button3->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    press(form, kCtrlTab);
    EXPECT_EQ(page(), 0);
    press(form, kCtrlShiftTab);
    EXPECT_EQ(page(), 3);
    // Turning the pages from outside them leaves the focus where it was.
    EXPECT_EQ(focused(form), QStringLiteral("Button3"));
    EXPECT_FALSE(logPanelText(form.Memo1).contains(u'\t'));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Keyboard, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
