// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arguments.h"

namespace {

// --lang first, so that every other complaint speaks the chosen language.
QString takeLanguage(QStringList& arguments, Language& language)
{
    // The search covers the whole list, so --lang may stand before or after the command: "test
    // a.dif --lang zh" and "--lang zh test a.dif" come to the same.
    const qsizetype at = arguments.indexOf(QStringLiteral("--lang"));
    if (at < 0)
        return {};
    // The language is still the system's here, so this complaint and the one about a bad value are
    // made in it.
    if (at + 1 >= arguments.size())
        return cliTexts(language).missingValue.arg(QStringLiteral("--lang"));
    const QString value = arguments.at(at + 1);
    // Name and value both go, so parseArguments() finds the command at the front. Just the first
    // --lang is taken out; a second one stays and meets the ordinary rules.
    arguments.remove(at, 2);
    if (value == QLatin1String("zh"))
        language = Language::Chinese;
    else if (value == QLatin1String("en"))
        language = Language::English;
    else
        return cliTexts(language).badLanguage.arg(value);
    return {};
}

} // namespace

Arguments parseArguments(const QStringList& given, Language systemLanguage)
{
    Arguments a;
    a.language = systemLanguage;
    QStringList arguments = given;
    // On an error the command keeps its default, Help, so a caller has to look at error before
    // command.
    a.error = takeLanguage(arguments, a.language);
    if (!a.error.isEmpty())
        return a;
    const CliTexts& t = cliTexts(a.language);
    if (arguments.isEmpty()) {
        a.error = t.noInterior;
        return a;
    }
    // With the command taken off, the loop below starts at index 0 with what follows it.
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        a.command = Arguments::Command::Help;
        return a;
    }
    if (command == QLatin1String("--version")) {
        a.command = Arguments::Command::Version;
        return a;
    }
    if (command == QLatin1String("test"))
        a.command = Arguments::Command::Test;
    else if (command == QLatin1String("watch"))
        a.command = Arguments::Command::Watch;
    else {
        a.error = t.unknownCommand.arg(command);
        return a;
    }
    // Decides which options are known: --print-command after watch, or --poll after test, matches
    // no branch of its own and ends as an unknown option.
    const bool watch = a.command == Arguments::Command::Watch;
    bool haveInterior = false;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The reference stays on "--game" when i moves on to the value, so the message for a
        // missing value names the option. It holds because the list is not changed inside the
        // loop.
        const QString& argument = arguments.at(i);
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd &&
                   (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            a.command = Arguments::Command::Help;
            return a;
        } else if (!optionsEnd && argument == QLatin1String("--game")) {
            // The next argument is taken as the value whatever it looks like. Given twice, the
            // last --game counts.
            if (++i >= arguments.size()) {
                a.error = t.missingValue.arg(argument);
                return a;
            }
            a.game = arguments.at(i);
        } else if (!optionsEnd && !watch && argument == QLatin1String("--print-command")) {
            a.printCommand = true;
        } else if (!optionsEnd && !watch && argument == QLatin1String("--no-start")) {
            a.noStart = true;
        } else if (!optionsEnd && watch && argument == QLatin1String("--restart")) {
            a.restart = true;
        } else if (!optionsEnd && watch && argument == QLatin1String("--poll")) {
            a.poll = true;
        } else if (!optionsEnd && argument.startsWith(u'-') && argument.size() > 1) {
            // A lone "-" has size 1 and passes on as a file name. After "--" names such as
            // "-a.dif" do too.
            a.error = t.unknownOption.arg(argument);
            return a;
        } else if (haveInterior) {
            a.error = t.tooManyFiles.arg(argument);
            return a;
        } else {
            a.interior = argument;
            haveInterior = true;
        }
    }
    if (!haveInterior)
        a.error = t.noInterior;
    return a;
}
