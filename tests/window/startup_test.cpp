// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: the log lines, the defaults, the working directory and the
// interior taken from the first argument, in both editions.
#include "windowfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// What start-up makes of the first argument. In the table below, NotADif goes with an existing
// file whose name does not end in lower-case ".dif", and NotAPath with a name that leads to no
// file, a folder included. Both bring up a message dialog; Chosen brings up none.
enum class Expect { Chosen, NotADif, NotAPath };

// One row of the table. The files are made in the order listed, so a "dir:" entry has to come
// before the files inside that folder.
struct ArgumentCase {
    const char* name;
    // Files made before start; "dir:" makes a folder. A leading "@" puts it
    // in the program's folder, otherwise in another folder.
    std::vector<QString> files;
    // The arguments; "%other%" stands for the other folder, which the tool
    // is started from.
    QStringList arguments;
    Expect expect;
    // difpath once chosen; the first argument when null.
    const char* difpath = nullptr;
};

// Together the rows fix the lookup order for a relative name: the start folder first, then the
// program's folder. With castle.dif in both, difpath becomes "%other%/castle.dif"; with it only
// beside the program, the bare name stays. A folder does not count as a find, so rooms.dif as a
// folder in the start folder still leads to the file beside the program.
const ArgumentCase kArgumentCases[] = {
    {"absolute_dif", {"castle.dif"}, {"%other%/castle.dif"}, Expect::Chosen},
    {"upper_case_extension", {"castle.DIF"}, {"%other%/castle.DIF"}, Expect::NotADif},
    {"mixed_case_extension", {"castle.Dif"}, {"%other%/castle.Dif"}, Expect::NotADif},
    {"backup_extension", {"castle.dif.bak"}, {"%other%/castle.dif.bak"}, Expect::NotADif},
    {"no_extension", {"castle"}, {"%other%/castle"}, Expect::NotADif},
    {"dot_in_folder_only",
     {"dir:lv.dif", "lv.dif/castle"},
     {"%other%/lv.dif/castle"},
     Expect::NotADif},
    {"folder_named_like_dif", {"dir:rooms.dif"}, {"%other%/rooms.dif"}, Expect::NotAPath},
    {"missing_file", {}, {"%other%/gone.dif"}, Expect::NotAPath},
    {"relative_found_beside_program", {"@castle.dif"}, {"castle.dif"}, Expect::Chosen},
    {"relative_found_in_start_folder",
     {"castle.dif"},
     {"castle.dif"},
     Expect::Chosen,
     "%other%/castle.dif"},
    {"relative_in_both_start_folder_first",
     {"castle.dif", "@castle.dif"},
     {"castle.dif"},
     Expect::Chosen,
     "%other%/castle.dif"},
    {"relative_with_folder_in_start_folder",
     {"dir:levels", "levels/castle.dif"},
     {"./levels/castle.dif"},
     Expect::Chosen,
     "%other%/levels/castle.dif"},
    {"relative_folder_in_start_folder_file_beside_program",
     {"dir:rooms.dif", "@rooms.dif"},
     {"rooms.dif"},
     Expect::Chosen},
    {"relative_not_a_dif_in_start_folder", {"castle.DIF"}, {"castle.DIF"}, Expect::NotADif},
    {"relative_in_neither_folder", {}, {"castle.dif"}, Expect::NotAPath},
    {"only_first_of_two_examined",
     {"castle.dif"},
     {"%other%/castle.dif", "--whatever"},
     Expect::Chosen},
    {"chinese_name", {"城堡.dif"}, {"%other%/城堡.dif"}, Expect::Chosen},
};

class StartupArgument : public ::testing::TestWithParam<std::tuple<const Edition*, ArgumentCase>> {
};

// The files and the expected dialog have to be in place before start(), because the argument is
// examined during start-up. The log, the form and the working directory are checked afterwards.
TEST_P(StartupArgument, LogsAndChoosesAsTheArgumentSays)
{
    const Edition& edition = *std::get<0>(GetParam());
    const ArgumentCase& c = std::get<1>(GetParam());
    WindowFixture fx;
    QTemporaryDir other;
    // Start from the other folder, so that a relative argument would be
    // found there if start-up looked in the wrong place.
    QDir::setCurrent(other.path());
    // Taken by value, since the "@" is cut off below and the table is const.
    for (QString file : c.files) {
        const bool beside = file.startsWith(u'@');
        if (beside)
            file.remove(0, 1);
        const QString base = beside ? fx.programDir() : other.path();
        if (file.startsWith(QStringLiteral("dir:"))) {
            // Drops the four characters of "dir:", so "dir:levels" makes the folder "levels".
            QDir(base).mkpath(file.mid(4));
        } else {
            // Opening for writing is enough to create the file. It stays empty, and the Chosen
            // rows show that an empty file is accepted.
            QFile f(base + u'/' + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QStringList arguments = c.arguments;
    // A bare "castle.dif" has no placeholder and so reaches the program as a relative name.
    arguments.replaceInStrings(QStringLiteral("%other%"), other.path());
    // Needs at least one argument in every row; the run without arguments has its own test below.
    const QString first = arguments.constFirst();

    if (c.expect == Expect::NotADif)
        fx.dialogs.expectMessage(edition.notADifFile);
    if (c.expect == Expect::NotAPath)
        fx.dialogs.expectMessage(edition.notAPath);
    TForm1& form = fx.start(edition, arguments);

    QStringList expected{
        edition.memoFirstLine,
        QStringLiteral("FormCreate：---------------------------"),
        QStringLiteral("应用程序名称为:") + fx.programPath(),
        QStringLiteral("命令行参数个数为:") + QString::number(arguments.size()),
        QStringLiteral("参数>参数1为:") + first,
    };
    switch (c.expect) {
    case Expect::Chosen:
        expected << QStringLiteral("参数>参数1>dif路径存在");
        break;
    case Expect::NotADif:
        expected << QStringLiteral("参数>参数1>路径不是一个科学的dif文件");
        break;
    case Expect::NotAPath:
        expected << QStringLiteral("参数>不是路径或路径无效");
        break;
    }
    // These two lines follow whatever became of the argument: a refused one does not stop the rest
    // of start-up.
    expected << QStringLiteral("未发现ini配置文件>existini值:0")
             << QStringLiteral("默认设置>调试内容存至剪切板[X]>stclipb值：0");
    // The whole log is compared, so an extra line fails too. With "--whatever" as second argument
    // the count reads 2, yet only the first argument has lines of its own.
    EXPECT_EQ(fx.log(), expected);

    if (c.expect == Expect::Chosen) {
        // An argument found where it names a file stays as given; one found
        // from another folder becomes that file's full path.
        const QString difpath = c.difpath
                                    ? QDir::toNativeSeparators(QString::fromUtf8(c.difpath).replace(
                                          QStringLiteral("%other%"), other.path()))
                                    : first;
        EXPECT_EQ(form.difpath, difpath);
        // It names the file from where the tool now stands.
        EXPECT_TRUE(QFileInfo(form.difpath).isFile());
        // The box shows the name without its folder: "%other%/levels/castle.dif" would appear as
        // "castle.dif".
        EXPECT_EQ(form.Edit2->text(), QFileInfo(first).fileName());
    } else {
        // A refused argument leaves no trace in the form: the path stays empty and the box keeps
        // its placeholder.
        EXPECT_EQ(form.difpath, QString());
        EXPECT_EQ(form.Edit2->text(), edition.edit2Placeholder);
    }
    // The test moved to the other folder before start, so this holds only if the directory was
    // changed since. The canonical path is used because the temporary folder may be reached
    // through a link, which the current path can show resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(fx.programDir()).canonicalPath());
}

// Pairs each edition with each row, so a new row is run for all editions without further changes.
INSTANTIATE_TEST_SUITE_P(BothEditions, StartupArgument,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kArgumentCases)),
                         EditionAndCaseName());

class Startup : public ::testing::TestWithParam<const Edition*> {};

TEST_P(Startup, NoArgumentLogsDefaultsAndShowsNothing)
{
    const Edition& edition = *GetParam();
    WindowFixture fx;
    TForm1& form = fx.start(edition);

    // Without an argument the log goes from the count, 0, straight to the settings lines; no line
    // about a parameter comes between.
    EXPECT_EQ(fx.log(), (QStringList{
                            edition.memoFirstLine,
                            QStringLiteral("FormCreate：---------------------------"),
                            QStringLiteral("应用程序名称为:") + fx.programPath(),
                            QStringLiteral("命令行参数个数为:0"),
                            QStringLiteral("未发现ini配置文件>existini值:0"),
                            QStringLiteral("默认设置>调试内容存至剪切板[X]>stclipb值：0"),
                        }));
    EXPECT_EQ(form.stclipb, 0);
    EXPECT_EQ(form.alwayshm, 0);
    EXPECT_EQ(form.existini, 0);
    // Always overwriting starts switched on, but only in an edition that has the option; elsewhere
    // the value stays 0.
    EXPECT_EQ(form.alwayscover, edition.hasAlwaysCover ? 1 : 0);
    if (edition.hasAlwaysCover) {
        EXPECT_TRUE(form.CheckBox5->isChecked());
    }
    // The box's name is added to the message, as the loop would otherwise not tell which one
    // failed.
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(form.LabeledEdit1->isEnabled());
    EXPECT_EQ(form.Edit1->text(), edition.edit1Placeholder);
    EXPECT_EQ(form.Edit2->text(), edition.edit2Placeholder);
    EXPECT_EQ(form.LabeledEdit1->text(), edition.labeledEdit1Text);
    EXPECT_TRUE(form.hrdir.isEmpty());
    EXPECT_TRUE(form.savedgamepath.isEmpty());
}

// Guards against settings or a log being saved merely by opening and closing the window: the
// program's folder must still be empty.
TEST_P(Startup, ClosingRightAfterStartWritesNoFile)
{
    WindowFixture fx;
    fx.start(*GetParam()).close();
    EXPECT_EQ(QDir(fx.programDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Startup, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
