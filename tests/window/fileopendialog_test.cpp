// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's file-open dialog as the choose buttons show it: its filter entries,
// a typed wildcard, a typed name and where it opens.
#include "../common/qtprinters.h"
#include "../common/wine.h"
#include "editions/edition.h"
#include "window/fileopendialog.h"
#include "window/qtdialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A folder with a program without extension, a script, a Windows program
// that cannot run here, two interiors, a text and a subfolder.
class DialogFolder {
public:
    DialogFolder()
    {
        make(QStringLiteral("game"), true);
        make(QStringLiteral("run.sh"), true);
        make(QStringLiteral("old.exe"), false);
        make(QStringLiteral("castle.dif"), false);
        make(QStringLiteral("notes.txt"), false);
        make(QStringLiteral("castle 2.dif"), false);
        QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
        make(QStringLiteral("sub/inner.txt"), false);
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const
    {
        return QDir::toNativeSeparators(m_dir.filePath(name));
    }

private:
    void make(const QString& name, bool executable) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QTemporaryDir m_dir;
};

OpenDialogState gameDialog(const QString& folder)
{
    OpenDialogState state;
    state.title = QStringLiteral("选择游戏主程序文件");
    state.filter = chineseEdition().gameFilter;
    state.executablesFilter = chineseEdition().gameExecutablesFilter;
    state.defaultExt = QStringLiteral(".exe");
    state.initialDir = folder;
    return state;
}

OpenDialogState interiorDialog(const QString& folder)
{
    OpenDialogState state;
    state.title = QStringLiteral("选择待测试的模型文件");
    state.filter = chineseEdition().interiorFilter;
    state.defaultExt = QStringLiteral(".dif");
    state.initialDir = folder;
    return state;
}

QStringList listed(const QFileDialog& dialog)
{
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// The list fills from another thread: wait (bounded) until it shows what
// is expected, and give what it shows.
QStringList waitUntilListed(const QFileDialog& dialog, const QStringList& expected)
{
    QElapsedTimer timer;
    timer.start();
    while (listed(dialog) != expected && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return listed(dialog);
}

void type(QFileDialog& dialog, const QString& text)
{
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    nameBox->setText(text);
}

#ifndef Q_OS_WIN
TEST(FileOpenDialog, GameDialogAlsoListsProgramsWhateverTheirName)
{
    DialogFolder folder;
    FileOpenDialog dialog(nullptr, gameDialog(folder.path()));
    dialog.show();
    // The first entry stays the one the handler set.
    EXPECT_EQ(dialog.nameFilters(), QStringList({QStringLiteral("可执行文件(*.exe)"),
                                                 QStringLiteral("所有可执行文件(*)")}));
    EXPECT_EQ(waitUntilListed(dialog, {"old.exe", "sub"}), QStringList({"old.exe", "sub"}));

    dialog.selectNameFilter(QStringLiteral("所有可执行文件(*)"));
    EXPECT_EQ(waitUntilListed(dialog, {"game", "run.sh", "sub"}),
              QStringList({"game", "run.sh", "sub"}));

    dialog.selectNameFilter(QStringLiteral("可执行文件(*.exe)"));
    EXPECT_EQ(waitUntilListed(dialog, {"old.exe", "sub"}), QStringList({"old.exe", "sub"}));
}
#endif

TEST(FileOpenDialog, InteriorDialogHasTheOneEntry)
{
    DialogFolder folder;
    FileOpenDialog dialog(nullptr, interiorDialog(folder.path()));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("模型文件(*.dif)")});
    dialog.show();
    EXPECT_EQ(waitUntilListed(dialog, {"castle 2.dif", "castle.dif", "sub"}),
              QStringList({"castle 2.dif", "castle.dif", "sub"}));
}

struct TypedCase {
    const char* name;
    bool game; // else the interior dialog
    QString typed;
    // Left open, listing these; or, when empty, taken as this file.
    QStringList listed;
    QString chosen;
};

const TypedCase kTypedCases[] = {
    {"star_lists_everything",
     true,
     "*",
     {"castle 2.dif", "castle.dif", "game", "notes.txt", "old.exe", "run.sh", "sub"},
     {}},
    {"pattern_lists_its_files", false, "*.txt", {"notes.txt", "sub"}, {}},
    {"question_mark_lists_its_files", false, "c?stle.*", {"castle.dif", "sub"}, {}},
    {"two_patterns", false, "*.txt;*.sh", {"notes.txt", "run.sh", "sub"}, {}},
    {"folder_and_pattern", false, "sub/*.txt", {"inner.txt"}, {}},
    {"name_with_a_space", false, "castle *", {"castle 2.dif", "sub"}, {}},
    {"program_without_extension_is_taken", true, "game", {}, "game"},
    {"new_name_gets_the_default_extension", true, "newgame", {}, "newgame.exe"},
    {"existing_interior_is_taken", false, "castle.dif", {}, "castle.dif"},
    {"new_interior_gets_the_default_extension", false, "tower", {}, "tower.dif"},
};

class TypedName : public ::testing::TestWithParam<TypedCase> {};

// A wildcard filters the list and is never taken as a file; a name is.
TEST_P(TypedName, FiltersOrIsTaken)
{
    const TypedCase& c = GetParam();
    // Under Wine 8.0 on some hosts (seen where Wine cannot read the device
    // of the volume it maps to Z:), the dialog's file system model keeps no
    // rows for a folder entered after the first one was listed, however
    // long it is given. The case runs on Linux.
    if (c.typed.contains(u'/') && runningUnderWine())
        GTEST_SKIP() << "Wine's listing of a folder entered from the dialog stays empty";
    DialogFolder folder;
    FileOpenDialog dialog(nullptr,
                          c.game ? gameDialog(folder.path()) : interiorDialog(folder.path()));
    dialog.show();
    waitUntilListed(dialog, c.game ? QStringList{"old.exe", "sub"}
                                   : QStringList{"castle 2.dif", "castle.dif", "sub"});
    type(dialog, c.typed);
    dialog.accept();
    if (c.chosen.isEmpty()) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(waitUntilListed(dialog, c.listed), c.listed);
    } else {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.chosenPath(), folder.filePath(c.chosen));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, TypedName, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the real modal dialog: a typed "*" lists files and the dialog
// stays open, so the game path never becomes "*.exe".
TEST(QtDialogsOpenFile, TypedWildcardThenNameGivesTheName)
{
    DialogFolder folder;
    bool typedBoth = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FileOpenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        type(*dialog, QStringLiteral("*"));
        dialog->accept();
        if (!dialog->isVisible())
            return;
        type(*dialog, QStringLiteral("game"));
        typedBoth = true;
        dialog->accept();
    });
    QtDialogs dialogs;
    const std::optional<OpenDialogResult> result = dialogs.openFile(gameDialog(folder.path()));
    EXPECT_TRUE(typedBoth);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->path, folder.filePath(QStringLiteral("game")));
    EXPECT_FALSE(result->extensionDifferent);
}

} // namespace
