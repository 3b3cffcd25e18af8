// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "texts.h"

#include <QLocale>

namespace {

// Holds the program's messages in two languages and picks one table for a given Language.
// makeEnglish() and makeChinese() fill the same fields, and cliTexts() builds both tables once and
// hands out references to them. The callers fill the %1 and %2 markers with arg(), so both
// languages need the same markers with the same meaning in each field. A new message needs a field
// in CliTexts and a line in both functions; one left out compiles and shows as an empty text.
CliTexts makeEnglish()
{
    CliTexts t;
    // The options here repeat what parseArguments() accepts, and the exit statuses repeat the
    // numbers of Status; a change there has to be made here and in the Chinese text as well.
    t.help = QStringLiteral(
        "Usage:\n"
        "  interiortest-cli test FILE.dif [--game PATH] [--print-command] [--no-start]\n"
        "  interiortest-cli watch FILE.dif [--game PATH] [--restart] [--poll]\n"
        "  interiortest-cli --help | --version\n"
        "\n"
        "test   places the interior in the game's interiors folder, as the test\n"
        "       button does, and starts the game with it.\n"
        "watch  stays running and tests the interior again after each save.\n"
        "\n"
        "Options:\n"
        "  --game PATH       the game's program (else the one config.ini remembers)\n"
        "  --print-command   print the test command instead of starting the game\n"
        "  --no-start        place the interior only\n"
        "  --restart         (watch) end the game it started and start the new test\n"
        "  --poll            (watch) look at the file once a second\n"
        "  --lang zh|en      the language of the messages\n"
        "\n"
        "Exit status: 0 started (or printed), 2 wrong usage, 3 no game set or the\n"
        "game missing, 4 the interior missing, unreadable or not a .dif file,\n"
        "5 the placement failed, 6 the game could not be started.\n");
    t.version = QStringLiteral("interiortest-cli %1");
    t.unknownCommand = QStringLiteral("Unknown command \"%1\"; try --help.");
    // Also the answer to an option that belongs to the other command, such as --restart after
    // test.
    t.unknownOption = QStringLiteral("Unknown option \"%1\"; try --help.");
    t.missingValue = QStringLiteral("The option %1 needs a value.");
    // Used both for an empty command line and for a command without a file name.
    t.noInterior = QStringLiteral("Name the interior (.dif) to test; try --help.");
    // %1 is the second name, the one that was refused, not the one already taken.
    t.tooManyFiles = QStringLiteral("Only one interior at a time: \"%1\" is one too many.");
    t.badLanguage = QStringLiteral("--lang takes zh or en, not \"%1\".");
    // %1 is the file and %2 the reason. Both go into one arg() call, which fills them in a single
    // pass, so a "%2" inside a path is left alone.
    t.configUnreadable = QStringLiteral("The settings file %1 cannot be read: %2");
    // %1 is the path of config.ini, not of the game, as there is no game to name.
    t.noGameSet =
        QStringLiteral("No game is set: choose it in the window with \"Remember path\" ticked and "
                       "apply, or give --game PATH. (Settings looked for in %1)");
    t.gameMissing = QStringLiteral("The game \"%1\" is not there.");
    t.interiorMissing = QStringLiteral("The interior \"%1\" is not there.");
    t.interiorIsFolder = QStringLiteral("\"%1\" is a folder, not an interior.");
    t.interiorNotDif = QStringLiteral("\"%1\" is not an interior: its name must end in .dif.");
    t.interiorUnreadable = QStringLiteral("The interior \"%1\" cannot be read: %2");
    // %1 is the press's error and %2 the reason placeOnce() found, which can be the same text when
    // nothing better is known.
    t.placementFailed = QStringLiteral("The interior was not placed: %1 (%2). "
                                       "The game's folder is as it was.");
    t.startFailed = QStringLiteral("The game could not be started: %1");
    t.started = QStringLiteral("The game was started.");
    t.watching = QStringLiteral("Watching \"%1\": it is tested after each save. Ctrl+C stops.");
    // The interval is written out in words here and in the help, so both must follow a change of
    // kPollMs.
    t.polling = QStringLiteral("Change notices do not arrive from this folder: the file is "
                               "looked at once a second.");
    t.pressing = QStringLiteral("Saved: testing it.");
    // This text and the next come in turn: the watcher remembers whether the file was there and
    // prints each once per change.
    t.vanished = QStringLiteral("\"%1\" is gone; waiting for it to return.");
    t.returned = QStringLiteral("\"%1\" is back.");
    // For a game still running without --restart: the interior has been placed, but no new game is
    // started.
    t.restartNeeded = QStringLiteral("The game is still running: the new interior is in place, "
                                     "restart the game to load it.");
    t.restarting = QStringLiteral("Ending the game this tool started, to start the new test.");
    // Printed by main() once the event loop has ended, not by the watcher.
    t.stopped = QStringLiteral("Stopped watching.");
    return t;
}

// The Chinese counterpart of makeEnglish(), field by field. The order of the markers within a
// sentence may differ from the English, since arg() goes by number and not by position, but %1 and
// %2 must keep their meaning.
CliTexts makeChinese()
{
    CliTexts t;
    // Commands, options and language codes stay in Latin letters, because parseArguments()
    // compares them literally; just the words around them and the placeholders are translated.
    t.help = QStringLiteral(
        "用法：\n"
        "  interiortest-cli test 文件.dif [--game 路径] [--print-command] [--no-start]\n"
        "  interiortest-cli watch 文件.dif [--game 路径] [--restart] [--poll]\n"
        "  interiortest-cli --help | --version\n"
        "\n"
        "test   像调试按钮一样把模型放进游戏的 interiors 目录，并用它启动游戏。\n"
        "watch  持续运行，每次保存后重新调试该模型。\n"
        "\n"
        "选项：\n"
        "  --game 路径       游戏主程序（否则用 config.ini 记住的那个）\n"
        "  --print-command   只打印调试命令，不启动游戏\n"
        "  --no-start        只放置模型\n"
        "  --restart         （watch）结束本工具启动的游戏，再启动新的调试\n"
        "  --poll            （watch）每秒查看一次文件\n"
        "  --lang zh|en      信息的语言\n"
        "\n"
        "退出状态：0 已启动（或已打印），2 用法错误，3 未设置游戏或游戏不存在，\n"
        "4 模型不存在、无法读取或不是 .dif 文件，5 放置失败，6 游戏无法启动。\n");
    t.version = QStringLiteral("interiortest-cli %1");
    t.unknownCommand = QStringLiteral("未知命令“%1”，请看 --help。");
    t.unknownOption = QStringLiteral("未知选项“%1”，请看 --help。");
    t.missingValue = QStringLiteral("选项 %1 需要一个值。");
    t.noInterior = QStringLiteral("请给出要调试的模型（.dif），请看 --help。");
    t.tooManyFiles = QStringLiteral("一次只能调试一个模型：“%1”多余。");
    t.badLanguage = QStringLiteral("--lang 只接受 zh 或 en，而不是“%1”。");
    t.configUnreadable = QStringLiteral("无法读取设置文件 %1：%2");
    // Both halves form one literal, joined without a space.
    t.noGameSet =
        QStringLiteral("未设置游戏：请在窗口中选择游戏、勾选“记住路径”并应用，或给出 --game 路径。"
                       "（设置文件位置：%1）");
    t.gameMissing = QStringLiteral("游戏“%1”不存在。");
    t.interiorMissing = QStringLiteral("模型“%1”不存在。");
    t.interiorIsFolder = QStringLiteral("“%1”是一个目录，不是模型。");
    t.interiorNotDif = QStringLiteral("“%1”不是模型：文件名必须以 .dif 结尾。");
    t.interiorUnreadable = QStringLiteral("无法读取模型“%1”：%2");
    // The brackets are full-width here, as in Chinese text; the markers inside stay plain ASCII,
    // or arg() would not find them.
    t.placementFailed = QStringLiteral("模型未能放置：%1（%2）。游戏目录保持原样。");
    t.startFailed = QStringLiteral("游戏无法启动：%1");
    t.started = QStringLiteral("游戏已启动。");
    t.watching = QStringLiteral("正在监视“%1”：每次保存后都会调试。按 Ctrl+C 停止。");
    t.polling = QStringLiteral("此目录收不到变更通知：每秒查看一次文件。");
    t.pressing = QStringLiteral("已保存：开始调试。");
    t.vanished = QStringLiteral("“%1”不见了，等待它回来。");
    t.returned = QStringLiteral("“%1”回来了。");
    t.restartNeeded = QStringLiteral("游戏仍在运行：新模型已放置，请重启游戏以载入它。");
    t.restarting = QStringLiteral("正在结束本工具启动的游戏，以启动新的调试。");
    t.stopped = QStringLiteral("已停止监视。");
    return t;
}

} // namespace

const CliTexts& cliTexts(Language language)
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference or its address, as main() does for Setup. Both tables are built whichever is asked
    // for.
    static const CliTexts chinese = makeChinese();
    static const CliTexts english = makeEnglish();
    return language == Language::Chinese ? chinese : english;
}

Language systemLanguage()
{
    // Compares the language alone, so Chinese of either script and of whatever region gets the
    // Chinese texts; a French system, for one, gets English.
    return QLocale::system().language() == QLocale::Chinese ? Language::Chinese : Language::English;
}
