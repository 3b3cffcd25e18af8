// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Placing the chosen interior in the game's interiors folder: copy, keep or
// replace as the option and the files' last-write dates say, and never lose
// a file on the way.
#include "../common/permissions.h"
#include "../common/wine.h"
#include "core/tempfile.h"
#include "launch/filetime.h"
#include "launchfixture.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <cstring>

namespace {

// The log line that says where a replaced newer copy went, before its path.
const QString kToTrash = QStringLiteral("存在的文件比选中的新，已移到回收站：");
const QString kBeside = QStringLiteral("存在的文件比选中的新，无法移到回收站，已改名保留：");

// The path named by the first of the lines that begins with prefix; empty
// when none does.
QString pathAfter(const QStringList& lines, const QString& prefix)
{
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// A copy that the trash holds: its bytes, and on freedesktop systems the
// trash's record of where it came from, so that it can be put back there.
// It went there from the name it was kept under beside the new copy,
// "<name>.<yyyyMMdd-HHmmss>.bak", which the record gives.
void expectInTrash(const LaunchFixture& fx, const QString& inTrash, const QString& original,
                   const QByteArray& bytes)
{
    EXPECT_EQ(LaunchFixture::contents(inTrash), bytes) << inTrash.toStdString();
#ifndef Q_OS_WIN
    const QString name = QFileInfo(inTrash).fileName();
    const QRegularExpression kept(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QFileInfo(original).fileName()) +
        QStringLiteral("\\.\\d{8}-\\d{6}(-\\d+)?\\.bak")));
    EXPECT_TRUE(kept.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(inTrash, fx.trashFiles() + u'/' + name);
    const QByteArray info =
        LaunchFixture::contents(fx.trashInfo() + u'/' + name + QStringLiteral(".trashinfo"));
    const QString keptPath = QFileInfo(original).absolutePath() + u'/' + name;
    EXPECT_TRUE(info.contains("\nPath=" + QUrl::toPercentEncoding(keptPath, "/") + "\n"))
        << info.toStdString();
#else
    Q_UNUSED(fx);
    Q_UNUSED(original);
#endif
}

// Nothing went to the freedesktop trash. (The Recycle Bin cannot be looked
// into from here: there the log tells.)
void expectTrashEmpty(const LaunchFixture& fx)
{
#ifndef Q_OS_WIN
    EXPECT_TRUE(QDir(fx.trashFiles()).isEmpty()) << fx.trashFiles().toStdString();
#else
    Q_UNUSED(fx);
#endif
}

// A copy kept beside its old place: "<name>.<yyyyMMdd-HHmmss>.bak", not a
// name the game loads as an interior, holding its bytes.
void expectBeside(const QString& backup, const QString& original, const QByteArray& bytes)
{
    static const QRegularExpression name(QStringLiteral("^castle\\.dif\\.\\d{8}-\\d{6}\\.bak$"));
    EXPECT_TRUE(name.match(QFileInfo(backup).fileName()).hasMatch()) << backup.toStdString();
    EXPECT_EQ(QFileInfo(backup).absolutePath(), QFileInfo(original).absolutePath());
    EXPECT_EQ(LaunchFixture::contents(backup), bytes) << backup.toStdString();
}

// Wine's shell (8.0) cannot move a file to its Recycle Bin the way Qt asks
// it to (IFileOperation::DeleteItem is a stub there), so under Wine a newer
// copy takes the name beside it, as on a drive without a bin.
bool trashUsable()
{
    return !runningUnderWine();
}

// Checks where the log says the newer copy went and that it is there whole;
// returns that log line.
QString expectSetAside(const LaunchFixture& fx, const QStringList& log, const QString& original,
                       const QByteArray& bytes)
{
    if (trashUsable()) {
        const QString inTrash = pathAfter(log, kToTrash);
        expectInTrash(fx, inTrash, original, bytes);
        return kToTrash + inTrash;
    }
    const QString backup = pathAfter(log, kBeside);
    expectBeside(backup, original, bytes);
    return kBeside + backup;
}

// The file names in the interiors folder: the interior, and a newer copy
// kept beside it if the log says so.
QStringList interiorsFolder(const LaunchFixture& fx)
{
    return QDir(fx.interiorsDir())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QStringList keptBeside(const QStringList& log)
{
    const QString backup = pathAfter(log, kBeside);
    return backup.isEmpty() ? QStringList() : QStringList{QFileInfo(backup).fileName()};
}

// A file's bytes and its last-write time, as an editor saving it leaves it.
void saveFile(const QString& path, const QByteArray& bytes, const QDateTime& written)
{
    LaunchFixture::makeFile(path, bytes);
    setWritten(path, written);
}

// A date-time value at the two-second steps the placement compares.
double dateValue(const QDateTime& time)
{
    return filetime::toDateTimeValue(time.date().year(), time.date().month(), time.date().day(),
                                     time.time().hour(), time.time().minute(),
                                     time.time().second() / 2 * 2);
}

// What happened between the first test, which copied the interior into the
// game's folder, and the second.
enum class Edit { None, AtSource, InGameFolder, BothWithinOneStep };

struct RetestCase {
    const char* name;
    Edit edit;
    int cover; // alwayscover; the English edition has none
    bool hide; // alwayshm
};

std::vector<std::tuple<const Edition*, RetestCase>> retestCases()
{
    const RetestCase cases[] = {
        {"unchanged", Edit::None, 0, false},
        {"unchanged_always_cover", Edit::None, 1, false},
        {"edited_at_source", Edit::AtSource, 0, false},
        {"edited_at_source_always_cover", Edit::AtSource, 1, false},
        {"edited_in_game_folder", Edit::InGameFolder, 0, false},
        {"edited_in_game_folder_advice_hidden", Edit::InGameFolder, 0, true},
        {"edited_in_game_folder_always_cover", Edit::InGameFolder, 1, false},
        {"both_within_one_step", Edit::BothWithinOneStep, 0, false},
        {"both_within_one_step_always_cover", Edit::BothWithinOneStep, 1, false},
    };
    std::vector<std::tuple<const Edition*, RetestCase>> result;
    for (const Edition* edition : bothEditions()) {
        for (const RetestCase& c : cases) {
            if (c.cover == 0 || edition->hasAlwaysCover)
                result.emplace_back(edition, c);
        }
    }
    return result;
}

class Retest : public ::testing::TestWithParam<std::tuple<const Edition*, RetestCase>> {};

// The builder's loop: test, edit, test again. The newest interior is the
// one tested, judged by when each file was last written.
TEST_P(Retest, TestsTheNewestInterior)
{
    const Edition& e = *std::get<0>(GetParam());
    const RetestCase& c = std::get<1>(GetParam());
    LaunchFixture fx;
    TForm1& form = fx.start(e);
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    // An even second, so that one second later is still the same step.
    const QDateTime made(QDate(2024, 5, 6), QTime(10, 20, 30));
    saveFile(chosen, "first version", made);
    fx.choose(form, chosen);
    form.alwayscover = e.hasAlwaysCover ? c.cover : 0;
    form.alwayshm = 0;
    fx.dialogs.expectMessage(e.copyDone);
    form.Button3->click();
    ASSERT_EQ(LaunchFixture::contents(there), QByteArray("first version"));
    EXPECT_EQ(QFileInfo(there).lastModified(), made); // the copy is as old as its source

    QDateTime sourceWritten = made;
    QDateTime copyWritten = made;
    if (c.edit == Edit::AtSource || c.edit == Edit::BothWithinOneStep) {
        sourceWritten = made.addSecs(60);
        saveFile(chosen, "edited at the source", sourceWritten);
    }
    if (c.edit == Edit::InGameFolder) {
        copyWritten = made.addSecs(60);
        saveFile(there, "edited in the game folder", copyWritten);
    }
    if (c.edit == Edit::BothWithinOneStep) {
        copyWritten = made.addSecs(61);
        saveFile(there, "edited in the game folder", copyWritten);
    }
    const QByteArray sourceBytes = LaunchFixture::contents(chosen);
    const bool cover = e.hasAlwaysCover && c.cover == 1;
    // A copy edited later than the chosen file, even within one two-second
    // step, is kept unless always overwriting, which sets it aside.
    const bool keep = !cover && (c.edit == Edit::InGameFolder || c.edit == Edit::BothWithinOneStep);
    // Overwriting a copy edited later than the chosen file, to the second.
    const bool trashed =
        cover && (c.edit == Edit::InGameFolder || c.edit == Edit::BothWithinOneStep);
    form.alwayshm = c.hide ? 1 : 0;
    if (keep && !c.hide)
        fx.dialogs.expectMessage(e.chosenIsOlder);
    const qsizetype lines = fx.log().size();

    form.Button3->click();

    EXPECT_EQ(form.pddate.value, dateValue(sourceWritten));
    EXPECT_EQ(form.eddate.value, dateValue(copyWritten));
    EXPECT_EQ(form.pddate.text, filetime::shortDateText(dateValue(sourceWritten)));
    QStringList expected{"Button3Click：--------------------------",
                         QStringLiteral("检测存在目录：") + there,
                         QStringLiteral("选中的文件创建日期：") + form.pddate.text,
                         QStringLiteral("存在的文件创建日期：") + form.eddate.text};
    const QStringList log = fx.logSince(lines);
    if (cover) {
        expected << QStringLiteral("总是覆盖存在的dif文件");
        // Within two seconds, whatever step the file system keeps, the
        // bytes decide.
        if (c.edit == Edit::BothWithinOneStep)
            expected << QStringLiteral(
                "存在的文件与选中的文件在同一时间步内但内容不同，按较新的文件保留");
        if (trashed)
            expected << expectSetAside(fx, log, there, "edited in the game folder");
    } else if (!keep) {
        expected << e.logChosenNotOlder << QStringLiteral("删除存在的文件，复制选中的文件到目录");
    } else if (c.edit == Edit::BothWithinOneStep) {
        expected << QStringLiteral(
            "pddate等于eddate，但存在的文件在同一时间步内内容不同，保留存在的文件");
    } else {
        expected << QStringLiteral("pddate小于eddate");
    }
    const QString cmd = u'"' + fx.gamePath() + QStringLiteral("\" -test castle.dif");
    expected << QStringLiteral("存在且目录位置正确>cmdtext调试内容：") + cmd
             << QStringLiteral("开始尝试执行调试信息。内容：") + cmd;
    EXPECT_EQ(log, expected);
    EXPECT_EQ(LaunchFixture::contents(there),
              keep ? QByteArray("edited in the game folder") : sourceBytes);
    EXPECT_EQ(QFileInfo(there).lastModified(), keep ? copyWritten : sourceWritten);
    EXPECT_EQ(LaunchFixture::contents(chosen), sourceBytes);
    if (!trashed)
        expectTrashEmpty(fx);
    EXPECT_EQ(interiorsFolder(fx), QStringList{"castle.dif"} + keptBeside(log));
    EXPECT_EQ(fx.waitForRecords(2).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Retest, ::testing::ValuesIn(retestCases()),
                         EditionAndCaseName());

class Placement : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
    // A started window with the chosen file and the game set; advice off.
    TForm1& ready(const QByteArray& chosenBytes = "chosen")
    {
        TForm1& form = fx.start(e());
        fx.makeFile(chosen(), chosenBytes);
        fx.choose(form, chosen());
        form.alwayshm = 1;
        return form;
    }
    QString chosen() const { return fx.sourcePath(QStringLiteral("castle.dif")); }
    QString there() const { return fx.interiorsDir() + QStringLiteral("castle.dif"); }
    LaunchFixture fx;
};

TEST_P(Placement, ChosenFileIsTheDestination)
{
    TForm1& form = ready();
    fx.makeFile(there(), "only one");
    form.difpath = there();
    const qsizetype lines = fx.log().size();
    form.Button3->click();
    EXPECT_EQ(fx.logSince(lines).mid(0, 3),
              QStringList({"Button3Click：--------------------------",
                           QStringLiteral("检测存在目录：") + there(),
                           QStringLiteral("路径效验完成，只存在一个文件")}));
    EXPECT_EQ(form.pddate.value, 0.0); // no dates read
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("only one"));
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
}

// The same file reached through another spelling of its path is replaced
// by itself: it must come through whole.
TEST_P(Placement, SameFileThroughAnotherSpellingSurvives)
{
    TForm1& form = ready();
    fx.makeFile(there(), "the one and only interior");
    form.difpath = fx.gameDir() + QStringLiteral("quorvane/data/./interiors/castle.dif");
    form.alwayscover = e().hasAlwaysCover ? 1 : 0;
    form.Button3->click();
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("the one and only interior"));
    EXPECT_EQ(QDir(fx.interiorsDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"castle.dif"});
}

TEST_P(Placement, NothingThereIsCopiedWithItsMessage)
{
    TForm1& form = ready();
    form.alwayshm = 0;
    fx.dialogs.expectMessage(e().copyDone);
    form.Button3->click();
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("chosen"));
}

// Copy failures: placementfailure_test.cpp.

#ifndef Q_OS_WIN
// Always overwriting with the freedesktop home trash impossible to make.
void expectKeptBeside(const Edition& e, LaunchFixture& f)
{
    TForm1& form = f.start(e);
    const QString chosen = f.sourcePath("castle.dif");
    const QString there = f.interiorsDir() + "castle.dif";
    const QDateTime made(QDate(2024, 5, 6), QTime(10, 20, 30));
    saveFile(chosen, "chosen", made);
    saveFile(there, "edited in the game folder", made.addSecs(60));
    f.choose(form, chosen);
    form.alwayscover = 1;
    form.alwayshm = 1;
    const qsizetype lines = f.log().size();
    const QDateTime before = QDateTime::currentDateTime();
    form.Button3->click();
    const QDateTime after = QDateTime::currentDateTime();

    const QStringList log = f.logSince(lines);
    const QString backup = pathAfter(log, kBeside);
    expectBeside(backup, there, "edited in the game folder");
    // Named for the moment it was set aside, after "castle.dif.".
    const QDateTime stamp = QDateTime::fromString(QFileInfo(backup).fileName().mid(11, 15),
                                                  QStringLiteral("yyyyMMdd-HHmmss"));
    EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
    EXPECT_LE(stamp, after);
    EXPECT_EQ(LaunchFixture::contents(there), QByteArray("chosen"));
    EXPECT_EQ(interiorsFolder(f), QStringList{"castle.dif"} + keptBeside(log));
    // The working folder is the program's: nothing is put there instead.
    EXPECT_FALSE(QFileInfo::exists(f.path("files"))) << "moved under the working folder";
    EXPECT_FALSE(QFileInfo::exists(f.path("info")));
    EXPECT_EQ(f.waitForRecords(1).size(), 1);
}
#endif

// Where there is no trash, a newer copy that always overwriting replaces
// keeps a new name beside itself that the game does not load as an
// interior, and the working folder gets nothing.
TEST_P(Placement, NewerCopyKeptBesideItWhereTheDataFolderIsAFile)
{
    if (!e().hasAlwaysCover)
        GTEST_SKIP() << "only always overwriting replaces a newer copy";
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the Recycle Bin is the system's: a test cannot take it away (under Wine, "
                    "which has none for programs, every newer copy is kept beside it)";
#else
    fx.makeFile(fx.sourcePath("not-a-folder"), "x");
    fx.setDataHome(fx.sourcePath("not-a-folder/share"));
    expectKeptBeside(e(), fx);
#endif
}

TEST_P(Placement, NewerCopyKeptBesideItWhereTheDataFolderIsUnwritable)
{
    if (!e().hasAlwaysCover)
        GTEST_SKIP() << "only always overwriting replaces a newer copy";
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the Recycle Bin is the system's: a test cannot take it away";
#else
    SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    const QString data = fx.sourcePath("read-only-share");
    QDir().mkpath(data);
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fx.setDataHome(data);
    expectKeptBeside(e(), fx);
    QFile::setPermissions(data,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

// A newer copy that is read-only: Windows refuses to replace it, before it
// is moved anywhere; elsewhere it is replaced as a deleted file would be,
// and goes to the trash first like any other.
TEST_P(Placement, ReadOnlyNewerCopy)
{
    if (!e().hasAlwaysCover)
        GTEST_SKIP() << "only always overwriting replaces a newer copy";
    TForm1& form = ready();
    form.alwayscover = 1;
    const QDateTime made(QDate(2024, 5, 6), QTime(10, 20, 30));
    saveFile(chosen(), "chosen", made);
    saveFile(there(), "read-only and newer", made.addSecs(60));
    QFile::setPermissions(there(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const qsizetype lines = fx.log().size();
#ifdef Q_OS_WIN
    fx.dialogs.expectError(QStringLiteral("Unable to create file \"%1\"").arg(there()));
#endif
    form.Button3->click();
    const QStringList log = fx.logSince(lines);
#ifdef Q_OS_WIN
    EXPECT_TRUE(pathAfter(log, kToTrash).isEmpty());
    EXPECT_TRUE(pathAfter(log, kBeside).isEmpty());
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("read-only and newer"));
    EXPECT_EQ(interiorsFolder(fx), QStringList{"castle.dif"});
    QFile::setPermissions(there(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#else
    expectInTrash(fx, pathAfter(log, kToTrash), there(), "read-only and newer");
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("chosen"));
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
#endif
}

#ifndef Q_OS_WIN
// A link in the game's folder stays a link: the newer file it leads to goes
// to the trash, and the chosen bytes take its place behind the link.
TEST_P(Placement, NewerFileBehindALinkGoesToTheTrash)
{
    if (!e().hasAlwaysCover)
        GTEST_SKIP() << "only always overwriting replaces a newer copy";
    TForm1& form = ready();
    form.alwayscover = 1;
    const QDateTime made(QDate(2024, 5, 6), QTime(10, 20, 30));
    saveFile(chosen(), "chosen", made);
    const QString behind = fx.sourcePath(QStringLiteral("elsewhere/castle.dif"));
    saveFile(behind, "newer, behind the link", made.addSecs(60));
    ASSERT_TRUE(QFile::link(behind, there()));
    const qsizetype lines = fx.log().size();
    form.Button3->click();
    expectInTrash(fx, pathAfter(fx.logSince(lines), kToTrash), behind, "newer, behind the link");
    EXPECT_TRUE(QFileInfo(there()).isSymbolicLink());
    EXPECT_EQ(LaunchFixture::contents(behind), QByteArray("chosen"));
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
}
#endif

// An edit saved in the game's folder while the chosen file is copied
// there, over a copy that was older: the check just before the swap sees
// it, and it is set aside, not replaced unseen.
TEST_P(Placement, EditSavedDuringTheCopyIsKept)
{
    const QDateTime made(QDate(2024, 5, 6), QTime(10, 20, 30));
    for (const int cover : {0, 1}) {
        if (cover == 1 && !e().hasAlwaysCover)
            continue;
        SCOPED_TRACE("always cover " + std::to_string(cover));
        LaunchFixture f;
        TForm1& form = f.start(e());
        const QString chosenPath = f.sourcePath(QStringLiteral("castle.dif"));
        static QString s_there;
        s_there = f.interiorsDir() + QStringLiteral("castle.dif");
        saveFile(chosenPath, "chosen", made);
        saveFile(s_there, "an older copy", made.addSecs(-60));
        f.choose(form, chosenPath);
        form.alwayscover = cover;
        form.alwayshm = 1;
        // Once the copy is on the disk, before it takes the name.
        static bool s_edited;
        s_edited = false;
        tempfile::hooks::setStepHook([](const char* step) {
            if (!s_edited && std::strcmp(step, "synced") == 0) {
                s_edited = true;
                saveFile(s_there, "edited during the copy", QDateTime::currentDateTime());
            }
        });
        const auto unhook = qScopeGuard([] { tempfile::hooks::setStepHook(nullptr); });
        const qsizetype lines = f.log().size();
        form.Button3->click();
        EXPECT_TRUE(s_edited);
        expectSetAside(f, f.logSince(lines), s_there, "edited during the copy");
        EXPECT_EQ(LaunchFixture::contents(s_there), QByteArray("chosen"));
    }
}

// A chosen file that has vanished is an error on every path, also where
// nothing would be copied: the copy in the game's folder is not tested in
// its place.
TEST_P(Placement, VanishedChosenFileIsAnErrorWhateverTheCopyThere)
{
    const QDateTime made(QDate(2024, 5, 6), QTime(10, 20, 30));
    for (const int cover : {0, 1}) {
        for (const qint64 copyAfter : {-60, 0, 60}) {
            SCOPED_TRACE("always cover " + std::to_string(cover) + ", copy written " +
                         std::to_string(copyAfter) + " s after");
            LaunchFixture f;
            TForm1& form = f.start(e());
            const QString chosenPath = f.sourcePath(QStringLiteral("castle.dif"));
            const QString therePath = f.interiorsDir() + QStringLiteral("castle.dif");
            saveFile(chosenPath, "chosen", made);
            f.choose(form, chosenPath);
            form.alwayscover = e().hasAlwaysCover ? cover : 0;
            form.alwayshm = 0;
            saveFile(therePath, "precious", made.addSecs(copyAfter));
            QFile::remove(chosenPath);
            f.dialogs.expectError(QStringLiteral("Unable to open file \"%1\"").arg(chosenPath));
            form.Button3->click();
            EXPECT_EQ(LaunchFixture::contents(therePath), QByteArray("precious"));
            EXPECT_EQ(QDir(f.interiorsDir()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"castle.dif"});
            EXPECT_EQ(form.LabeledEdit1->text(), e().labeledEdit1Text); // nothing started
        }
    }
}

TEST_P(Placement, InputsMustBeChosen)
{
    struct Case {
        const char* name;
        bool gameChosen;
        bool interiorChosen;
    };
    for (const Case c : {Case{"neither", false, false}, Case{"no_game", false, true},
                         Case{"no_interior", true, false}}) {
        SCOPED_TRACE(c.name);
        LaunchFixture f;
        TForm1& form = f.start(e());
        f.makeFile(f.sourcePath("castle.dif"), "x");
        f.choose(form, f.sourcePath("castle.dif"));
        form.alwayshm = 1; // the message shows whatever the option says
        if (!c.gameChosen)
            form.Edit1->setText(e().edit1Placeholder);
        if (!c.interiorChosen)
            form.Edit2->setText(e().edit2Placeholder);
        const qsizetype lines = f.log().size();
        f.dialogs.expectMessage(e().fillInInputs);
        form.Button3->click();
        EXPECT_EQ(f.logSince(lines), QStringList({"Button3Click：--------------------------",
                                                  "调试所需条件内容填写不符或未设置！"}));
        EXPECT_TRUE(QDir(f.interiorsDir()).isEmpty());
    }
}

TEST_P(Placement, TextOnlyLikeThePlaceholderPasses)
{
    TForm1& form = ready();
#ifdef Q_OS_WIN
    // Windows drops a trailing blank from a file's name.
    form.Edit2->setText(e().edit2Placeholder + u'x');
#else
    form.Edit2->setText(e().edit2Placeholder + u' ');
#endif
    form.difpath = chosen();
    form.Button3->click();
    // It got past the check: the destination was looked at.
    EXPECT_TRUE(fx.log().join(u'\n').contains(QStringLiteral("检测存在目录：")));
    fx.dialogs.verifyDone();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Placement, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
