// Placing the chosen interior in the game's interiors folder: copy, keep or
// replace as the option and the files' creation dates say, and never lose
// a file on the way.
#include "launchfixture.h"

#include <QPushButton>
#include <QThread>

namespace {

// Creation dates count to two seconds; waiting this long between creating
// two files makes the second one newer.
void waitForNewerDate()
{
    QThread::msleep(2100);
}

enum class There { Older, Newer };

struct DateCase {
    const char* name;
    There there; // the file in the interiors folder against the chosen one
    int cover;   // alwayscover (Chinese edition only)
    bool hide;   // alwayshm
};

const DateCase kDateCases[] = {
    {"older_there", There::Older, 0, false},
    {"newer_there", There::Newer, 0, false},
    {"newer_there_hidden_advice", There::Newer, 0, true},
    {"newer_there_always_cover", There::Newer, 1, false},
};

class PlacementByDate : public ::testing::TestWithParam<std::tuple<const Edition*, DateCase>> {};

TEST_P(PlacementByDate, KeepsOrReplaces)
{
    const Edition& e = *std::get<0>(GetParam());
    const DateCase& c = std::get<1>(GetParam());
    LaunchFixture fx;
    TForm1& form = fx.start(e);
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    if (c.there == There::Older) {
        fx.makeFile(there, "old copy");
        waitForNewerDate();
        fx.makeFile(chosen, "chosen");
    } else {
        fx.makeFile(chosen, "chosen");
        waitForNewerDate();
        fx.makeFile(there, "newer copy");
    }
    fx.choose(form, chosen);
    form.alwayscover = e.hasAlwaysCover ? c.cover : 0;
    form.alwayshm = c.hide ? 1 : 0;
    const bool cover = e.hasAlwaysCover && c.cover == 1;
    const bool replace = cover || c.there == There::Older;
    if (!replace && !c.hide)
        fx.dialogs.expectMessage(e.chosenIsOlder);
    const qsizetype lines = fx.log().size();

    form.Button3->click();

    EXPECT_GT(form.pddate.value, 40000.0);
    EXPECT_GT(form.eddate.value, 40000.0);
    EXPECT_EQ(form.pddate.value > form.eddate.value, c.there == There::Older);
    QStringList expected{"Button3Click：--------------------------",
                         QStringLiteral("检测存在目录：") + there,
                         QStringLiteral("选中的文件创建日期：") + form.pddate.text,
                         QStringLiteral("存在的文件创建日期：") + form.eddate.text};
    if (cover)
        expected << QStringLiteral("总是覆盖存在的dif文件");
    else if (replace)
        expected << e.logChosenNotOlder << QStringLiteral("删除存在的文件，复制选中的文件到目录");
    else
        expected << QStringLiteral("pddate小于eddate");
    const QString cmd = u'"' + fx.gamePath() + QStringLiteral("\" -test castle.dif");
    expected << QStringLiteral("存在且目录位置正确>cmdtext调试内容：") + cmd
             << QStringLiteral("开始尝试执行调试信息。内容：") + cmd;
    EXPECT_EQ(fx.logSince(lines), expected);
    EXPECT_EQ(LaunchFixture::contents(there),
              replace ? QByteArray("chosen")
                      : QByteArray(c.there == There::Older ? "old copy" : "newer copy"));
    EXPECT_EQ(LaunchFixture::contents(chosen), QByteArray("chosen"));
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, PlacementByDate,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kDateCases)),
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

TEST_P(Placement, EqualDatesCountAsNotOlder)
{
    TForm1& form = ready();
    form.alwayscover = 0;
    // Two files made one after the other share their two-second slot, unless
    // the clock crossed a slot boundary in between: then try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        fx.makeFile(there(), "copy there");
        fx.makeFile(chosen(), "chosen");
        if (form.FGetFileTime(chosen(), 0) == form.FGetFileTime(there(), 0))
            break;
        QFile::remove(there());
    }
    form.Button3->click();
    EXPECT_EQ(form.pddate.value, form.eddate.value);
    EXPECT_TRUE(fx.log().contains(e().logChosenNotOlder));
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("chosen"));
}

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

struct CopyFailure {
    const char* name;
    std::function<void(LaunchFixture&, TForm1&)> setUp;
    // The path the error names: the chosen file or the destination.
    bool namesChosen;
    const char* message;
};

TEST_P(Placement, CopyFailuresEndThePressAndLoseNothing)
{
    const CopyFailure cases[] = {
        {"folder_named_like_interior",
         [](LaunchFixture& f, TForm1&) { QDir().mkpath(f.interiorsDir() + "castle.dif"); }, false,
         "Unable to create file \"%1\""},
        {"no_interiors_folder",
         [](LaunchFixture& f, TForm1&) { QDir(f.interiorsDir()).removeRecursively(); }, false,
         "Unable to create file \"%1\""},
        {"chosen_vanished_file_there_always_cover",
         [](LaunchFixture& f, TForm1& form) {
             f.makeFile(f.interiorsDir() + "castle.dif", "precious");
             QFile::remove(f.sourcePath("castle.dif"));
             form.alwayscover = 1;
         },
         true, "Unable to open file \"%1\""},
        {"chosen_vanished_nothing_there",
         [](LaunchFixture& f, TForm1&) { QFile::remove(f.sourcePath("castle.dif")); }, true,
         "Unable to open file \"%1\""},
    };
    for (const CopyFailure& c : cases) {
        if (!e().hasAlwaysCover && QByteArray(c.name).contains("always_cover"))
            continue;
        SCOPED_TRACE(c.name);
        LaunchFixture f;
        TForm1& form = f.start(e());
        f.makeFile(f.sourcePath("castle.dif"), "chosen");
        f.choose(form, f.sourcePath("castle.dif"));
        form.alwayshm = 0;
        c.setUp(f, form);
        const QString destination = f.interiorsDir() + "castle.dif";
        const QString path = c.namesChosen ? form.difpath : destination;
        const QByteArray before = LaunchFixture::contents(destination);
        f.dialogs.expectError(QString::fromLatin1(c.message).arg(path));
        form.Button3->click();
        EXPECT_EQ(form.LabeledEdit1->text(), e().labeledEdit1Text); // no command built
        EXPECT_EQ(LaunchFixture::contents(destination), before);
        EXPECT_FALSE(f.log().constLast().contains(QStringLiteral("cmdtext")));
        if (QFileInfo(f.interiorsDir()).isDir()) {
            EXPECT_LE(QDir(f.interiorsDir())
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                          .size(),
                      1);
        } else {
            EXPECT_FALSE(QFileInfo::exists(f.interiorsDir())); // not created
        }
        QThread::msleep(100);
        EXPECT_TRUE(f.records().isEmpty());
    }
}

TEST_P(Placement, VanishedChosenFileCountsAsOlderWithoutCover)
{
    TForm1& form = ready();
    form.alwayscover = 0;
    form.alwayshm = 0;
    fx.makeFile(there(), "precious");
    QFile::remove(chosen());
    fx.dialogs.expectMessage(e().chosenIsOlder);
    form.Button3->click();
    EXPECT_EQ(form.pddate.value, 0.0);
    EXPECT_TRUE(fx.log().contains(QStringLiteral("选中的文件创建日期：") + form.pddate.text));
    EXPECT_EQ(LaunchFixture::contents(there()), QByteArray("precious"));
    EXPECT_EQ(fx.waitForRecords(1).size(), 1);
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
    form.Edit2->setText(e().edit2Placeholder + u' ');
    form.difpath = chosen();
    form.Button3->click();
    // It got past the check: the destination was looked at.
    EXPECT_TRUE(fx.log().join(u'\n').contains(QStringLiteral("检测存在目录：")));
    fx.dialogs.verifyDone();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Placement, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace
