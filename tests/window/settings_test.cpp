// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// config.ini read at start-up and written by the apply button, in both
// editions, on real files.
#include "../common/permissions.h"
#include "../common/replacements.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks what the window takes from config.ini at start and which bytes the apply button writes
// back. The load suite writes a file, starts the window and compares the log, the state fields and
// the controls with a table. The save tests change controls, queue the expected dialog, click
// Button4 and read the file again; some then start a second window on the saved bytes. The file
// has to be in place before start(), which reads it, and the dialog queued before the call that
// shows it.
const QString kIni = QStringLiteral("config.ini");

// ---------------------------------------------------------------- loading

struct LoadCase {
    const char* name;
    QByteArray file;
    // What the options read as: rememberpath, savetoclipbrd, alwayshm,
    // enablecmdl, alwayscover.
    bool remember, clipboard, hide, editable, cover;
    QString gamePath; // Edit1 when remembered
};

// An option is on for the lower-case word true alone, after blanks and a pair of quotes are
// stripped; True, 1 and yes are off. Section and key names ignore case, but "[ Config ]" is a
// different section. Of repeated keys or sections the first counts, so enablecmdl=true under a
// second [config] has no effect. When rememberpath is on and gamepath is missing, the path reads
// as the word "false".
const LoadCase kLoadCases[] = {
    {"empty_file", "", false, false, false, false, false, {}},
    {"all_true",
     "[PathLoader]\r\ngamepath=/games/q/game.exe\r\n\r\n[Config]\r\nrememberpath=true\r\n"
     "enablecmdl=true\r\nsavetoclipbrd=true\r\nalwayshm=true\r\nalwayscover=true\r\n",
     true, true, true, true, true, "/games/q/game.exe"},
    {"english_file_has_no_cover_key",
     "[PathLoader]\r\ngamepath=...\r\n\r\n[Config]\r\nrememberpath=false\r\nenablecmdl=false\r\n"
     "savetoclipbrd=true\r\nalwayshm=false\r\n",
     false,
     true,
     false,
     false,
     false,
     {}},
    {"blanks_around_value_and_quotes",
     "[Config]\nsavetoclipbrd=  true  \nalwayshm=\"true\"\nenablecmdl='true'\n",
     false,
     true,
     true,
     true,
     false,
     {}},
    {"other_spellings_are_off",
     "[Config]\nsavetoclipbrd=True\nalwayshm=TRUE\nenablecmdl=1\nalwayscover=yes\n",
     false,
     false,
     false,
     false,
     false,
     {}},
    {"names_in_other_case",
     "[CONFIG]\nSaveToClipbrd=true\nALWAYSHM=true\n",
     false,
     true,
     true,
     false,
     false,
     {}},
    {"blank_inside_brackets_is_another_section",
     "[ Config ]\nsavetoclipbrd=true\n",
     false,
     false,
     false,
     false,
     false,
     {}},
    {"first_occurrence_wins",
     "[Config]\nalwayshm=true\nalwayshm=false\n[config]\nenablecmdl=true\n",
     false,
     false,
     true,
     false,
     false,
     {}},
    {"remember_without_path", "[Config]\nrememberpath=true\n", true, false, false, false, false,
     "false"},
    {"chinese_game_path",
     "[PathLoader]\ngamepath=/游戏/目录/game.exe\n[Config]\nrememberpath=true\n", true, false,
     false, false, false, "/游戏/目录/game.exe"},
    // Notepad saves UTF-8 with a byte-order mark in front of the first line.
    {"byte_order_mark_then_section",
     "\xEF\xBB\xBF[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\nrememberpath=true\r\n"
     "savetoclipbrd=true\r\n",
     true, true, false, false, false, "/游戏/game.exe"},
    {"byte_order_mark_then_comments",
     "\xEF\xBB\xBF; saved by Notepad\r\n; second note\r\n[PathLoader]\r\ngamepath=/g/game.exe\r\n"
     "[Config]\r\nrememberpath=true\r\nalwayshm=true\r\n",
     true, false, true, false, false, "/g/game.exe"},
};

class SettingsLoad : public ::testing::TestWithParam<std::tuple<const Edition*, LoadCase>> {};

TEST_P(SettingsLoad, SetsOptionsStateAndLog)
{
    const Edition& e = *std::get<0>(GetParam());
    const LoadCase& c = std::get<1>(GetParam());
    WindowFixture fx;
    fx.writeFile(kIni, c.file);
    TForm1& form = fx.start(e);

    auto mark = [](bool on) { return on ? QStringLiteral("[V]") : QStringLiteral("[X]"); };
    auto digit = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList expected{QStringLiteral("存在ini配置文件>existini值：1")};
    // The folder including its last slash: in "/games/q/game.exe" that slash is at index 8, so
    // left(9) gives "/games/q/". In "false" there is none, -1 + 1 is 0, and the folder is empty.
    const QString hrdir =
        c.remember ? c.gamePath.left(c.gamePath.lastIndexOf(u'/') + 1) : QString();
    // The list follows the order in which the load logs its lines. This one appears just when the
    // path is remembered.
    if (c.remember)
        expected << QStringLiteral("ini>记住游戏主程序路径[V]>hrdir值：") + hrdir;
    expected << QStringLiteral("ini>调试内容存至剪切板") + mark(c.clipboard) +
                    QStringLiteral(">stclipb值：") + digit(c.clipboard)
             << QStringLiteral("ini>不显示信息提示消息框") + mark(c.hide) +
                    QStringLiteral(">alwayshm值：") + digit(c.hide)
             << QStringLiteral("ini>开启命令行编辑") + mark(c.editable);
    // An edition without this option logs nothing for it, even when the file has the key.
    if (e.hasAlwaysCover)
        expected << QStringLiteral("ini>总是覆盖dif文件") + mark(c.cover) +
                        QStringLiteral(">alwayscover值：") + digit(c.cover);
    const QStringList log = fx.log();
    // Earlier start-up lines come first, so the end of the log is compared. With a remembered path
    // and the cover option there are 6 expected lines, and the line at size - 7 must be the
    // argument count, which shows that nothing else was logged in between.
    EXPECT_EQ(log.mid(log.size() - expected.size()), expected);
    EXPECT_EQ(log.at(log.size() - expected.size() - 1), QStringLiteral("命令行参数个数为:0"));

    // Holds for the empty file as well: what counts is that the file is there, not what is in it.
    EXPECT_EQ(form.existini, 1);
    EXPECT_EQ(form.CheckBox1->isChecked(), c.remember);
    EXPECT_EQ(form.Edit1->text(), c.remember ? c.gamePath : e.edit1Placeholder);
    // Stays empty when the path is not remembered, even if the file holds one.
    EXPECT_EQ(form.savedgamepath, c.remember ? c.gamePath : QString());
    EXPECT_EQ(form.hrdir, hrdir);
    EXPECT_EQ(form.stclipb, c.clipboard ? 1 : 0);
    EXPECT_EQ(form.CheckBox3->isChecked(), c.clipboard);
    EXPECT_EQ(form.alwayshm, c.hide ? 1 : 0);
    EXPECT_EQ(form.CheckBox4->isChecked(), c.hide);
    EXPECT_EQ(form.LabeledEdit1->isEnabled(), c.editable);
    EXPECT_EQ(form.CheckBox2->isChecked(), c.editable);
    if (e.hasAlwaysCover) {
        EXPECT_EQ(form.alwayscover, c.cover ? 1 : 0);
        EXPECT_EQ(form.CheckBox5->isChecked(), c.cover);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, SettingsLoad,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kLoadCases)),
                         EditionAndCaseName());

class Settings : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& e() const { return *GetParam(); }
    // The whole file as a save from nothing writes it: CRLF line ends, a blank line between the
    // sections and the keys in this fixed order. The arguments follow the file, with editable
    // before clipboard and hide, whereas LoadCase puts editable after them.
    QByteArray newFileBytes(const QByteArray& gamePath, bool remember, bool editable,
                            bool clipboard, bool hide, bool cover) const
    {
        auto tf = [](bool on) { return on ? QByteArray("true") : QByteArray("false"); };
        QByteArray bytes = "[PathLoader]\r\ngamepath=" + gamePath + "\r\n\r\n[Config]\r\n" +
                           "rememberpath=" + tf(remember) + "\r\nenablecmdl=" + tf(editable) +
                           "\r\nsavetoclipbrd=" + tf(clipboard) + "\r\nalwayshm=" + tf(hide) +
                           "\r\n";
        // In an edition without the option the cover argument has no effect.
        if (e().hasAlwaysCover)
            bytes += "alwayscover=" + tf(cover) + "\r\n";
        return bytes;
    }
    void apply(TForm1& form)
    {
        // Just for saves that succeed. Tests of a failing save queue the error dialog and click
        // Button4 themselves.
        fx.dialogs.expectMessage(e().settingsSaved);
        form.Button4->click();
    }
    WindowFixture fx;
};

TEST_P(Settings, FolderNamedLikeTheFileCountsAsNoFile)
{
    ASSERT_TRUE(QDir(fx.programDir()).mkdir(kIni));
    TForm1& form = fx.start(e());
    // A folder occupies the name, yet the start treats the settings as absent and shows no error.
    EXPECT_EQ(form.existini, 0);
    EXPECT_TRUE(fx.log().contains(QStringLiteral("未发现ini配置文件>existini值:0")));
}

TEST_P(Settings, UnreadableFileEndsTheLoadAfterItsFirstLine)
{
    SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    fx.writeFile(kIni, "[Config]\nsavetoclipbrd=true\n");
    // With write permission alone the file is still found, but opening it for reading fails.
    QFile::setPermissions(fx.path(kIni), QFileDevice::WriteOwner);
    // Queued before start(), because the load and its error dialog happen inside that call.
    fx.dialogs.expectError(
        QStringLiteral("Unable to open file \"%1\"").arg(shownPath("config.ini")));
    TForm1& form = fx.start(e());
    // The file is noted as present before it is opened. The failure then ends the load, so
    // savetoclipbrd=true never reaches stclipb.
    EXPECT_EQ(fx.log().constLast(), QStringLiteral("存在ini配置文件>existini值：1"));
    EXPECT_EQ(form.existini, 1);
    EXPECT_EQ(form.stclipb, 0);
}

// ----------------------------------------------------------------- saving

TEST_P(Settings, UnwritableFolderFailsTheSave)
{
    SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    TForm1& form = fx.start(e());
    // Taken away after the start, so that it is the save that meets a folder in which no file can
    // be created.
    QFile::setPermissions(fx.programDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fx.dialogs.expectError(
        QStringLiteral("Unable to create file \"%1\"").arg(shownPath("config.ini")));
    form.Button4->click();
    // Given back straight after the click: without write permission, entries in the folder could
    // not be removed either.
    QFile::setPermissions(fx.programDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(fx.path(kIni)));
    EXPECT_EQ(form.existini, 0);
}

TEST_P(Settings, NewFileHasExactBytesAndLog)
{
    TForm1& form = fx.start(e());
    const qsizetype lines = fx.log().size();
    apply(form);
    // No game was chosen, so the placeholder text in Edit1 is what gets stored. Cover is true
    // because a start without a file leaves that option on, whereas a file that lacks the key
    // reads as off.
    EXPECT_EQ(fx.readFile(kIni),
              newFileBytes(e().edit1Placeholder.toUtf8(), false, false, false, false, true));
    // The game path is written without a log line of its own; the options are logged in file
    // order.
    QStringList expected{"Button4Click：--------------------------", "Config>rememberpath>false",
                         "Config>enablecmdl>false", "Config>savetoclipbrd>false",
                         "Config>alwayshm>false"};
    if (e().hasAlwaysCover)
        expected << QStringLiteral("Config>alwayscover>true");
    expected << QStringLiteral("ini配置文件已保存>existini值：1");
    EXPECT_EQ(fx.logSince(lines), expected);
    EXPECT_EQ(form.existini, 1);
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(fx.programDir()).entryList(QDir::Files | QDir::Hidden), QStringList{kIni});
}

TEST_P(Settings, TickedOptionsApplyAndSurviveARestart)
{
    TForm1& form = fx.start(e());
    form.Edit1->setText(QStringLiteral("/游戏/quorvane/game.exe"));
    // CheckBox5 is left out because just one edition has that option; it is on already after a
    // start without a file, hence the last true expected below.
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4})
        box->setChecked(true);
    apply(form);
    EXPECT_EQ(form.stclipb, 1);
    EXPECT_EQ(form.alwayshm, 1);
    EXPECT_TRUE(form.LabeledEdit1->isEnabled());
    // Set by the save because remembering is ticked; with the box clear it stays empty.
    EXPECT_EQ(form.savedgamepath, QStringLiteral("/游戏/quorvane/game.exe"));
    EXPECT_TRUE(form.hrdir.isEmpty()); // applying does not touch the game folder
    const QByteArray saved = fx.readFile(kIni);
    EXPECT_EQ(saved, newFileBytes("/游戏/quorvane/game.exe", true, true, true, true, true));

    // The same options saved again give the same bytes.
    apply(form);
    EXPECT_EQ(fx.readFile(kIni), saved);

    // A second fixture plays the restart, given nothing but the saved bytes.
    WindowFixture again;
    again.writeFile(kIni, saved);
    TForm1& restarted = again.start(e());
    EXPECT_EQ(restarted.Edit1->text(), QStringLiteral("/游戏/quorvane/game.exe"));
    // The folder is worked out on load, so it is set here although applying left it empty above.
    EXPECT_EQ(restarted.hrdir, QStringLiteral("/游戏/quorvane/"));
    EXPECT_EQ(restarted.stclipb, 1);
}

TEST_P(Settings, UntickedRememberStillStoresThePath)
{
    TForm1& form = fx.start(e());
    form.Edit1->setText(QStringLiteral("/g/game.exe"));
    apply(form);
    // The path goes into the file whether or not it is to be remembered; rememberpath=false is
    // what keeps the next start from using it.
    EXPECT_TRUE(fx.readFile(kIni).contains("gamepath=/g/game.exe\r\n"));
    EXPECT_TRUE(form.savedgamepath.isEmpty());

    WindowFixture again;
    again.writeFile(kIni, fx.readFile(kIni));
    EXPECT_EQ(again.start(e()).Edit1->text(), e().edit1Placeholder);
}

TEST_P(Settings, HandMadeFileKeepsWhatTheToolDoesNotKnow)
{
    // Untidy on purpose: stray blanks, empty lines, an unknown key and section, a line without an
    // equals sign, and bytes that are not valid UTF-8 and would be lost if the file went through a
    // text conversion.
    fx.writeFile(kIni, "; my settings\r\n"
                       "\r\n"
                       "[PathLoader]\r\n"
                       "  gamepath =  /old/game.exe  \r\n"
                       "mykey = mine\r\n"
                       "\r\n\r\n"
                       "; about the options\r\n"
                       "[Config]\r\n"
                       "alwayscover=true\r\n"
                       "odd line\r\n"
                       "[Extra]\r\n"
                       "bytes=\xff\xfe\x80 raw\r\n");
    TForm1& form = fx.start(e());
    apply(form);
    // Comments, unknown keys and raw bytes survive, but the layout is made regular. Blanks around
    // names and values go, old empty lines go, and one is put before each later section, so the
    // note about the options ends up above it. A line without an equals sign gets one in front.
    // Missing keys follow the existing ones. Both editions give the same bytes: one loaded
    // alwayscover as true and writes it back, the other leaves the key alone.
    QByteArray expected = "; my settings\r\n"
                          "[PathLoader]\r\n"
                          "gamepath=" +
                          e().edit1Placeholder.toUtf8() +
                          "\r\n"
                          "mykey=mine\r\n"
                          "; about the options\r\n"
                          "\r\n"
                          "[Config]\r\n"
                          "alwayscover=true\r\n"
                          "=odd line\r\n"
                          "rememberpath=false\r\n"
                          "enablecmdl=false\r\n"
                          "savetoclipbrd=false\r\n"
                          "alwayshm=false\r\n"
                          "\r\n"
                          "[Extra]\r\n"
                          "bytes=\xff\xfe\x80 raw\r\n";
    EXPECT_EQ(fx.readFile(kIni), expected);
}

TEST_P(Settings, FileThatCannotBeReplacedFailsAndChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(WindowFixture&)> setUp;
        QStringList filesAfter; // the program folder's files after the failed Apply
    };
    const QByteArray original = "[Config]\r\nalwayshm=false\r\n";
    const Case cases[] = {
        {"read_only_file",
         [&](WindowFixture& f) {
             f.writeFile(kIni, original);
             // Only the file is protected. Its folder stays writable, so on Unix a new file could
             // still be renamed over it; the save has to refuse all the same.
             QFile::setPermissions(f.path(kIni), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         },
         {kIni}},
        {"folder_of_that_name", [](WindowFixture& f) { QDir(f.programDir()).mkdir(kIni); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        c.setUp(f);
        TForm1& form = f.start(e());
        // 1 for the read-only file and 0 for the folder; a failed save must leave either as it
        // was.
        const int existiniBefore = form.existini;
        // Both flags start at 0, so these ticks would show if the failed save still put the
        // options into force.
        form.CheckBox4->setChecked(true);
        form.CheckBox3->setChecked(true);
        const qsizetype lines = f.log().size();
        f.dialogs.expectError(
            QStringLiteral("Unable to create file \"%1\"").arg(shownPath("config.ini")));
        form.Button4->click();
        // The heading is logged before the attempt, and no option line may follow it.
        EXPECT_EQ(f.logSince(lines), QStringList{"Button4Click：--------------------------"});
        EXPECT_EQ(form.alwayshm, 0);
        EXPECT_EQ(form.stclipb, 0);
        EXPECT_EQ(form.existini, existiniBefore);
        // Folders are not listed, so the second case expects an empty list. A temporary file left
        // by the failed save would show up here.
        EXPECT_EQ(QDir(f.programDir()).entryList(QDir::Files | QDir::Hidden), c.filesAfter);
        if (c.filesAfter.contains(kIni)) {
            EXPECT_EQ(f.readFile(kIni), original);
        }
    }
}

// A file saved by Notepad keeps its byte-order mark in front, and the path
// and comments behind it survive the save.
TEST_P(Settings, ByteOrderMarkStaysInFront)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    // There is no alwayscover key, so the option loads as off.
    const QByteArray options = "[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\n"
                               "rememberpath=true\r\nenablecmdl=false\r\nsavetoclipbrd=true\r\n"
                               "alwayshm=false\r\n";
    struct Case {
        const char* name;
        QByteArray comments; // before the first section
    };
    const Case cases[] = {
        {"section_first", ""},
        {"comments_first", "; saved by Notepad\r\n; second note\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        f.writeFile(kIni, mark + c.comments + options);
        TForm1& form = f.start(e());
        // The first section is still recognised behind the mark; otherwise the placeholder would
        // stand here.
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("/游戏/game.exe"));
        f.dialogs.expectMessage(e().settingsSaved);
        form.Button4->click();
        // The mark comes once, at the very start, with the comments between it and the first
        // section. Where the edition has the cover option, the save adds the missing key as false,
        // the value it was loaded with.
        EXPECT_EQ(f.readFile(kIni),
                  mark + c.comments +
                      newFileBytes("/游戏/game.exe", true, false, true, false, false));
    }
}

TEST(SettingsAcrossEditions, EnglishSaveKeepsTheChineseCoverEntry)
{
    WindowFixture fx;
    fx.writeFile(kIni,
                 "[PathLoader]\r\ngamepath=/g/game.exe\r\n\r\n[Config]\r\nrememberpath=true\r\n"
                 "enablecmdl=false\r\nsavetoclipbrd=false\r\nalwayshm=false\r\n"
                 "alwayscover=true\r\n");
    // These bytes are already laid out as a save writes them and hold the values the window loads,
    // so the save must reproduce them exactly, including the key this edition has no option for.
    const QByteArray before = fx.readFile(kIni);
    TForm1& form = fx.start(englishEdition());
    fx.dialogs.expectMessage(englishEdition().settingsSaved);
    form.Button4->click();
    EXPECT_EQ(fx.readFile(kIni), before);
}

// The Chinese edition sets the clipboard flag as it writes its key; the
// English one only after the message and the closing log line.
TEST_P(Settings, MomentTheClipboardFlagChanges)
{
    TForm1& form = fx.start(e());
    form.CheckBox3->setChecked(true);
    // Neither 0 nor 1, so a callback that never ran cannot pass for a flag that was still clear.
    int flagDuringMessage = -1;
    fx.dialogs.expectMessage(e().settingsSaved, [&] { flagDuringMessage = form.stclipb; });
    form.Button4->click();
    EXPECT_EQ(flagDuringMessage, e().clipboardFlagSetLast ? 0 : 1);
    EXPECT_EQ(form.stclipb, 1);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Settings, ::testing::ValuesIn(bothEditions()), editionName);

// One Apply: every option in one replacement of the file, with the bytes
// that writing the keys one by one, the whole file each time, gave. The
// window holds what it loaded from the file, and the game path below.
struct OneReplacementCase {
    const char* name;
    QByteArray file; // empty: no file
    // The expected bytes with and without the cover option; the test picks one by hasAlwaysCover.
    QByteArray chinese, english;
};

// The cover value depends on the start: true without a file, false when the file lacks the key,
// and otherwise as loaded. The other edition never adds the key but keeps one that is there, as
// own_file_all_on shows.
const OneReplacementCase kOneReplacementCases[] = {
    {"no_file",
     {},
     "[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\nrememberpath=false\r\n"
     "enablecmdl=false\r\nsavetoclipbrd=false\r\nalwayshm=false\r\nalwayscover=true\r\n",
     "[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\nrememberpath=false\r\n"
     "enablecmdl=false\r\nsavetoclipbrd=false\r\nalwayshm=false\r\n"},
    {"own_file_all_on",
     "[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\nrememberpath=true\r\n"
     "enablecmdl=true\r\nsavetoclipbrd=true\r\nalwayshm=true\r\nalwayscover=true\r\n",
     "[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\nrememberpath=true\r\n"
     "enablecmdl=true\r\nsavetoclipbrd=true\r\nalwayshm=true\r\nalwayscover=true\r\n",
     "[PathLoader]\r\ngamepath=/游戏/game.exe\r\n\r\n[Config]\r\nrememberpath=true\r\n"
     "enablecmdl=true\r\nsavetoclipbrd=true\r\nalwayshm=true\r\nalwayscover=true\r\n"},
    // The path's section comes after the options': it stays there, the
    // names keep their spelling, and the keys the file lacks follow its own.
    {"sections_reversed_names_in_other_case",
     "[config]\nALWAYSHM=true\n[pathloader]\nGamePath=/old/game.exe\n",
     "[config]\r\nALWAYSHM=true\r\nrememberpath=false\r\nenablecmdl=false\r\n"
     "savetoclipbrd=false\r\nalwayscover=false\r\n\r\n[pathloader]\r\nGamePath=/游戏/game.exe\r\n",
     "[config]\r\nALWAYSHM=true\r\nrememberpath=false\r\nenablecmdl=false\r\n"
     "savetoclipbrd=false\r\n\r\n[pathloader]\r\nGamePath=/游戏/game.exe\r\n"},
    // No path section: it is added at the end, after the options.
    {"options_only_with_comment", "; mine\r\n[Config]\r\nsavetoclipbrd=true\r\nextra=kept\r\n",
     "; mine\r\n[Config]\r\nsavetoclipbrd=true\r\nextra=kept\r\nrememberpath=false\r\n"
     "enablecmdl=false\r\nalwayshm=false\r\nalwayscover=false\r\n\r\n[PathLoader]\r\n"
     "gamepath=/游戏/game.exe\r\n",
     "; mine\r\n[Config]\r\nsavetoclipbrd=true\r\nextra=kept\r\nrememberpath=false\r\n"
     "enablecmdl=false\r\nalwayshm=false\r\n\r\n[PathLoader]\r\ngamepath=/游戏/game.exe\r\n"},
};

class OneReplacement
    : public ::testing::TestWithParam<std::tuple<const Edition*, OneReplacementCase>> {};

TEST_P(OneReplacement, EveryOptionInOneReplacementWithTheSameBytes)
{
    const Edition& e = *std::get<0>(GetParam());
    const OneReplacementCase& c = std::get<1>(GetParam());
    WindowFixture fx;
    // A null array, which {} gives, means no file. An empty string literal is not null and would
    // create an empty file.
    if (!c.file.isNull())
        fx.writeFile(kIni, c.file);
    TForm1& form = fx.start(e);
    // Set after the start, so the path to be saved is the same whatever the file held.
    form.Edit1->setText(QStringLiteral("/游戏/game.exe"));
#ifdef __linux__
    // Created after the file is written and loaded, so that only what the button does is counted.
    ReplacementCounter replacements(fx.programDir(), kIni);
    ASSERT_TRUE(replacements.watching());
#endif
    const QByteArray expected = e.hasAlwaysCover ? c.chinese : c.english;
    // The second press has nothing new to store, yet it must replace the file once more and give
    // the same bytes.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        fx.dialogs.expectMessage(e.settingsSaved);
        form.Button4->click();
        EXPECT_EQ(fx.readFile(kIni), expected);
#ifdef __linux__
        // One for each press: not one per key, and not none when the content is unchanged.
        EXPECT_EQ(replacements.take(), 1);
#endif
    }
    // The new content may pass through a temporary file, but none may remain.
    EXPECT_EQ(QDir(fx.programDir()).entryList(QDir::Files | QDir::Hidden), QStringList{kIni});
}

INSTANTIATE_TEST_SUITE_P(BothEditions, OneReplacement,
                         ::testing::Combine(::testing::ValuesIn(bothEditions()),
                                            ::testing::ValuesIn(kOneReplacementCases)),
                         EditionAndCaseName());

} // namespace
