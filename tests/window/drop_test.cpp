// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Files dropped onto the window from a file manager: an interior or a game
// is taken as the dialogs would take it, everything else is refused at the
// drag, over any control, in both editions.
#include "windowfixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <string_view>

namespace {

constexpr Qt::DropActions kAllActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

struct DragOutcome {
    bool entered = false; // the drop cursor shows on entering
    bool moved = false;   // and while moving
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// A drag over the control, entering, moving and dropping, handed to the
// window as the system hands it: the window finds the control under the
// cursor. The drop is sent even when the drag was refused, as a stubborn
// source might.
DragOutcome dragOnto(QWidget* control, const QMimeData& data, Qt::DropActions offered = kAllActions)
{
    QWidget* top = control->window();
    QWindow* window = top->windowHandle();
    const QPoint at = control->mapTo(top, control->rect().center());
    DragOutcome outcome;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    outcome.entered = enter.isAccepted();
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    outcome.moved = move.isAccepted();
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    outcome.dropped = drop.isAccepted();
    outcome.action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return outcome;
}

// What a file manager offers for dragged files: their URLs, and the paths
// as text.
std::unique_ptr<QMimeData> filesData(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QByteArray uris;
    for (const QString& path : paths)
        uris += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    data->setData(QStringLiteral("text/uri-list"), uris);
    data->setText(paths.join(u'\n'));
    return data;
}

void makeFile(const QString& path, bool executable = false)
{
    WindowFixture::makeFile(path, "bytes");
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// The window's state that a drop may change.
struct Snapshot {
    QString edit1, edit2, command, difpath, hrdir, savedgamepath;
    int existini, stclipb, alwayshm, alwayscover;
    QStringList log;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(WindowFixture& fx)
{
    TForm1& f = fx.form();
    return {f.Edit1->text(), f.Edit2->text(), f.LabeledEdit1->text(),
            f.difpath,       f.hrdir,         f.savedgamepath,
            f.existini,      f.stclipb,       f.alwayshm,
            f.alwayscover,   fx.log()};
}

void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "Edit1=" << s.edit1.toStdString() << " Edit2=" << s.edit2.toStdString()
         << " difpath=" << s.difpath.toStdString() << " hrdir=" << s.hrdir.toStdString()
         << " log lines=" << s.log.size();
}

// Shows the window with the page of the control in front.
void showControl(TForm1& form, QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (form.PageControl1->indexOf(w) >= 0)
            form.PageControl1->setCurrentWidget(w);
    }
    form.show();
    QApplication::processEvents();
}

enum class Took { Nothing, Interior, Game, NotHere };

struct DropCase {
    const char* name;
    // What is dragged, in a folder with Chinese and blanks in its name:
    // "NAME" a file, "exec:NAME" a file that can be run, "dir:NAME" a
    // folder, "missing:NAME" a file that is not there, "link:NAME>TARGET" a
    // link (a shortcut on Windows) to a file, "url:URL" a web address,
    // "text:NAME" the file's path as text only.
    QStringList dragged;
    Took took;
    Took onWindows; // where Windows differs; Took::NotHere skips the case there
};

const DropCase kDropCases[] = {
    {"interior", {"城堡 1.dif"}, Took::Interior, Took::Interior},
    {"program_exe", {"game.exe"}, Took::Game, Took::Game},
    {"program_upper_case_exe", {"GAME.EXE"}, Took::Game, Took::Game},
    // Listed by the game dialog's entry of executable files; Windows
    // programs are .exe files.
    {"executable_without_extension", {"exec:quorvane"}, Took::Game, Took::Nothing},
    {"upper_case_dif", {"castle.DIF"}, Took::Nothing, Took::Nothing},
    {"other_type", {"notes.txt"}, Took::Nothing, Took::Nothing},
    {"interior_and_program", {"castle.dif", "game.exe"}, Took::Nothing, Took::Nothing},
    {"two_interiors", {"a.dif", "b.dif"}, Took::Nothing, Took::Nothing},
    {"folder", {"dir:rooms.dif"}, Took::Nothing, Took::Nothing},
    {"missing_file", {"missing:gone.dif"}, Took::Nothing, Took::Nothing},
    {"web_url", {"url:https://example.com/castle.dif"}, Took::Nothing, Took::Nothing},
    {"text", {"text:castle.dif"}, Took::Nothing, Took::Nothing},
    {"shortcut", {"link:castle.lnk>castle.dif"}, Took::Nothing, Took::Nothing},
    // The link itself is the path dropped, as the dialog returns it.
    {"symbolic_link_to_interior",
     {"link:link 城堡.dif>real/城堡.dif"},
     Took::Interior,
     Took::NotHere},
};

// Controls the drop is made over: the disabled edit, the log panel (which
// would take text itself), the test button, and the command viewer made
// editable.
struct Target {
    const char* name;
    QWidget* (*control)(TForm1&);
};

const Target kTargets[] = {
    {"Edit1", [](TForm1& f) -> QWidget* { return f.Edit1; }},
    {"Memo1", [](TForm1& f) -> QWidget* { return f.Memo1; }},
    {"Button3", [](TForm1& f) -> QWidget* { return f.Button3; }},
    {"LabeledEdit1", [](TForm1& f) -> QWidget* { return f.LabeledEdit1; }},
};

// The dragged data of a case, with its files made in `folder`; the path a
// taken drop chooses goes to `taken`.
std::unique_ptr<QMimeData> makeDragged(const QStringList& dragged, const QString& folder,
                                       QString& taken)
{
    QStringList paths;
    for (const QString& item : dragged) {
        const QString kind = item.section(u':', 0, 0);
        const QString rest = item.section(u':', 1);
        if (item.startsWith(QStringLiteral("url:"))) {
            auto data = std::make_unique<QMimeData>();
            data->setUrls({QUrl(rest)});
            return data;
        }
        if (kind == QStringLiteral("text")) {
            auto data = std::make_unique<QMimeData>();
            makeFile(folder + u'/' + rest);
            data->setText(QDir::toNativeSeparators(folder + u'/' + rest));
            return data;
        }
        QString path;
        if (kind == QStringLiteral("exec")) {
            path = folder + u'/' + rest;
            makeFile(path, true);
        } else if (kind == QStringLiteral("dir")) {
            path = folder + u'/' + rest;
            QDir().mkpath(path);
        } else if (kind == QStringLiteral("missing")) {
            path = folder + u'/' + rest;
        } else if (kind == QStringLiteral("link")) {
            path = folder + u'/' + rest.section(u'>', 0, 0);
            const QString target = folder + u'/' + rest.section(u'>', 1);
            makeFile(target);
            EXPECT_TRUE(QFile::link(target, path)) << "cannot make the link " << path.toStdString();
        } else {
            path = folder + u'/' + item;
            makeFile(path);
        }
        paths << path;
    }
    taken = QDir::toNativeSeparators(paths.value(0));
    return filesData(paths);
}

class Drop : public ::testing::TestWithParam<std::tuple<const Edition*, DropCase, Target>> {};

TEST_P(Drop, TakesWhatTheDialogsWouldAndRefusesTheRest)
{
    const Edition& e = *std::get<0>(GetParam());
    const DropCase& c = std::get<1>(GetParam());
#ifdef Q_OS_WIN
    const Took took = c.onWindows;
#else
    const Took took = c.took;
#endif
    if (took == Took::NotHere)
        GTEST_SKIP() << "not a case on this system";
    WindowFixture fx;
    TForm1& form = fx.start(e);
    QWidget* control = std::get<2>(GetParam()).control(form);
    form.LabeledEdit1->setEnabled(true); // it would take text dropped on it
    showControl(form, control);
    QTemporaryDir files;
    const QString folder = files.filePath(QStringLiteral("关卡 文件夹"));
    QDir().mkpath(folder);
    QString path;
    const std::unique_ptr<QMimeData> data = makeDragged(c.dragged, folder, path);
    const Snapshot before = snapshot(fx);
    // No config.ini: a game taken brings the advice to remember it.
    if (took == Took::Game)
        fx.dialogs.expectMessage(e.noSettingsAdvice);

    const DragOutcome outcome = dragOnto(control, *data);
    QApplication::processEvents();

    const bool taken = took != Took::Nothing;
    EXPECT_EQ(outcome.entered, taken);
    EXPECT_EQ(outcome.moved, taken);
    EXPECT_EQ(outcome.dropped, taken);
    EXPECT_EQ(outcome.action, taken ? Qt::CopyAction : Qt::IgnoreAction);
    Snapshot expected = before;
    if (took == Took::Interior) {
        expected.difpath = path;
        expected.edit2 = QFileInfo(path).fileName();
    } else if (took == Took::Game) {
        expected.edit1 = path;
        expected.hrdir = QDir::toNativeSeparators(folder + u'/');
    }
    EXPECT_EQ(snapshot(fx), expected);
    fx.dialogs.verifyDone();
}

std::string
dropCaseName(const ::testing::TestParamInfo<std::tuple<const Edition*, DropCase, Target>>& info)
{
    return std::get<0>(info.param)->name.toStdString() + "_" + std::get<1>(info.param).name +
           "_over_" + std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Drop,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kDropCases),
                                            ::testing::ValuesIn(kTargets)),
                         dropCaseName);

// A game dropped advises as a game chosen in the dialog does.
struct AdviceCase {
    const char* name;
    const char* ini; // config.ini at start; null for none
    enum { None, NoSettings, Changed } advice;
};

const AdviceCase kAdviceCases[] = {
    {"no_settings_file", nullptr, AdviceCase::NoSettings},
    {"other_game_remembered",
     "[PathLoader]\r\ngamepath=/games/other/game.exe\r\n[Config]\r\nrememberpath=true\r\n",
     AdviceCase::Changed},
    {"same_game_remembered", "%game%", AdviceCase::None},
    {"advice_hidden", "[Config]\r\nalwayshm=true\r\n", AdviceCase::None},
};

class GameDropAdvice : public ::testing::TestWithParam<std::tuple<const Edition*, AdviceCase>> {};

TEST_P(GameDropAdvice, AdvisesAsTheSettingsSay)
{
    const Edition& e = *std::get<0>(GetParam());
    const AdviceCase& c = std::get<1>(GetParam());
    WindowFixture fx;
    const QString game = QDir::toNativeSeparators(fx.path(QStringLiteral("游戏 目录/game.exe")));
    makeFile(game);
    if (c.ini) {
        const QByteArray ini = c.ini == std::string_view("%game%")
                                   ? "[PathLoader]\r\ngamepath=" + game.toUtf8() +
                                         "\r\n[Config]\r\nrememberpath=true\r\n"
                                   : QByteArray(c.ini);
        fx.writeFile(QStringLiteral("config.ini"), ini);
    }
    TForm1& form = fx.start(e);
    showControl(form, form.Button3);
    const QString oldPath = form.savedgamepath;
    const qsizetype lines = fx.log().size();
    if (c.advice == AdviceCase::NoSettings)
        fx.dialogs.expectMessage(e.noSettingsAdvice);
    if (c.advice == AdviceCase::Changed)
        fx.dialogs.expectMessage(e.pathChangedAdvice);

    EXPECT_TRUE(dragOnto(form.Button3, *filesData({game})).dropped);
    QApplication::processEvents();

    EXPECT_EQ(form.Edit1->text(), game);
    EXPECT_EQ(form.hrdir, QDir::toNativeSeparators(fx.path(QStringLiteral("游戏 目录/"))));
    const QStringList added = fx.logSince(lines);
    if (c.advice == AdviceCase::Changed) {
        EXPECT_EQ(added, QStringList({QStringLiteral("路径变更提示：原路径：") + oldPath,
                                      QStringLiteral("路径变更提示：新路径：") + game}));
    } else {
        EXPECT_EQ(added, QStringList());
    }
    fx.dialogs.verifyDone();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, GameDropAdvice,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kAdviceCases)),
                         EditionAndCaseName());

class DropTiming : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
    QTemporaryDir files;
    QString interior = files.filePath(QStringLiteral("castle.dif"));
    QString game = files.filePath(QStringLiteral("game.exe"));
};

// While the advice after a dropped game is open, an interior dropped on the
// window is refused, and nothing is left to happen after the box closes.
TEST_P(DropTiming, NothingQueuesUpBehindAMessageBox)
{
    makeFile(interior);
    makeFile(game);
    WindowFixture fx;
    TForm1& form = fx.start(e());
    showControl(form, form.Button3);
    DragOutcome during;
    fx.dialogs.expectMessage(e().noSettingsAdvice,
                             [&] { during = dragOnto(form.Button3, *filesData({interior})); });
    dragOnto(form.Button3, *filesData({game}));
    QApplication::processEvents();
    EXPECT_FALSE(during.entered);
    EXPECT_FALSE(during.dropped);
    QApplication::processEvents();
    EXPECT_EQ(form.difpath, QString());
    EXPECT_EQ(form.Edit2->text(), e().edit2Placeholder);
    fx.dialogs.verifyDone();
}

// A second drop before the first one has been acted on is refused.
TEST_P(DropTiming, OneDropAtATime)
{
    makeFile(interior);
    makeFile(game);
    WindowFixture fx;
    TForm1& form = fx.start(e());
    form.alwayshm = 1;
    showControl(form, form.Button3);
    EXPECT_TRUE(dragOnto(form.Button3, *filesData({interior})).dropped);
    EXPECT_FALSE(dragOnto(form.Button3, *filesData({game})).entered);
    QApplication::processEvents();
    EXPECT_EQ(form.difpath, QDir::toNativeSeparators(interior));
    EXPECT_EQ(form.Edit1->text(), e().edit1Placeholder);
    // Once it has, the window takes drops again.
    EXPECT_TRUE(dragOnto(form.Button3, *filesData({game})).dropped);
    QApplication::processEvents();
    EXPECT_EQ(form.Edit1->text(), QDir::toNativeSeparators(game));
}

// The dropped file is taken, never moved away: a move, which would let the
// source delete its file, is answered as a copy, or refused when it is all
// the source allows.
TEST_P(DropTiming, TakesACopyOrALinkNeverAMove)
{
    makeFile(interior);
    WindowFixture fx;
    TForm1& form = fx.start(e());
    showControl(form, form.Button3);
    const auto data = filesData({interior});
    EXPECT_EQ(dragOnto(form.Button3, *data, Qt::MoveAction | Qt::CopyAction).action,
              Qt::CopyAction);
    QApplication::processEvents();
    EXPECT_EQ(dragOnto(form.Button3, *data, Qt::MoveAction | Qt::LinkAction).action,
              Qt::LinkAction);
    QApplication::processEvents();
    form.difpath.clear();
    EXPECT_FALSE(dragOnto(form.Button3, *data, Qt::MoveAction).entered);
    QApplication::processEvents();
    EXPECT_EQ(form.difpath, QString());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, DropTiming, ::testing::ValuesIn(bothEditions()),
                         editionName);

} // namespace
