// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// interiortest-cli: the test button for build scripts and editors. `test`
// presses once; `watch` presses after each settled save.

#include "cli/arguments.h"
#include "cli/consoleout.h"
#include "cli/setup.h"
#include "cli/status.h"
#include "cli/stopping.h"
#include "cli/watcher.h"
#include "core/apperror.h"
#include "core/filesizelimit.h"
#include "core/workingfolder.h"
#include "editions/edition.h"
#include "editions/pressrules.h"
#include "launch/gamestart.h"
#include "launch/pathparts.h"
#include "startupguards/qtconfined.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The edition whose rules a press follows: the one of the language spoken.
const Edition& editionFor(Language language)
{
    return language == Language::Chinese ? chineseEdition() : englishEdition();
}

Status runTest(const Arguments& a, const Setup& setup)
{
    press::Result result;
    // placeOnce() has printed the reason by now, so the status is just handed on.
    if (const Status placed = placeOnce(setup, result); placed != Status::Done)
        return placed;
    // Both options are looked at after the placing, so the interior is in the game's folder in
    // either case. With both given, the command is printed.
    if (a.printCommand) {
        consoleout::line(result.command);
        return Status::Done;
    }
    if (a.noStart)
        return Status::Done;
    consoleout::line(result.startLogLine);
    try {
        // The game gets its own folder as the last argument, and the interior is named without its
        // folder.
        startGame(result.command, setup.game, pathparts::fileNamePart(setup.interior),
                  pathparts::folderPart(setup.game));
    } catch (const AppError& error) {
        consoleout::errorLine(setup.texts->startFailed.arg(error.message()));
        return Status::Start;
    }
    consoleout::line(setup.texts->started);
    return Status::Done;
}

} // namespace

int main(int argc, char* argv[])
{
    treatFileSizeLimitAsWriteError();
    // This call and its partner have to stay on their two sides of the QCoreApplication
    // constructor.
    qtconfined::beforeApplication();
    QCoreApplication app(argc, argv);
    qtconfined::afterApplication();
    // The window's per-user folder, whose config.ini this reads.
    QCoreApplication::setApplicationName(QStringLiteral("interiortest"));
    QCoreApplication::setApplicationVersion(QStringLiteral(INTERIORTEST_VERSION));

    QStringList given = QCoreApplication::arguments();
    // Qt puts the program's name first, and parseArguments() would take it for the command.
    given.removeFirst();
    const Arguments a = parseArguments(given, systemLanguage());
    const CliTexts& t = cliTexts(a.language);
    // Checked before the command, because a failed parse can leave the command at Help and would
    // otherwise print the help with status 0.
    if (!a.error.isEmpty()) {
        consoleout::errorLine(a.error);
        return int(Status::Usage);
    }
    if (a.command == Arguments::Command::Help) {
        consoleout::line(t.help);
        return int(Status::Done);
    }
    if (a.command == Arguments::Command::Version) {
        consoleout::line(t.version.arg(QCoreApplication::applicationVersion()));
        return int(Status::Done);
    }

    Setup setup;
    // The table is a static inside cliTexts(), so the pointer stays good for the whole run. Texts
    // and rules must be set before setUp(), which reads both.
    setup.texts = &t;
    setup.rules = pressRules(editionFor(a.language));
    const ProgramPlace program{QCoreApplication::applicationDirPath(),
                               workingfolder::perUserFolder()};
    if (const Status ready = setUp(a.interior, a.game, program, setup); ready != Status::Done)
        return int(ready);

    if (a.command == Arguments::Command::Test)
        return int(runTest(a, setup));

    // Comes after the QCoreApplication is built, which the handlers quit, and before the loop they
    // are meant to end.
    stopping::install();
    Watcher watcher(setup, Watcher::Mode{a.restart, a.poll});
    // Returns at once after arming a timer or the notices; the checks and presses happen inside
    // exec().
    watcher.start();
    // Returns when a stop calls quit(), after the handler then running has finished.
    app.exec();
    consoleout::line(t.stopped);
    return int(Status::Done);
}
