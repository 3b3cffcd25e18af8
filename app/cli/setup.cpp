// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "setup.h"

#include "cli/clisettings.h"
#include "cli/consoleout.h"
#include "core/apperror.h"
#include "launch/filekinds.h"
#include "launch/pathparts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>

namespace {

// Turns the command line and config.ini into a Setup that can be pressed, and carries out one
// press. setUp() must come first: it fills in the options and the full paths, then hands over to
// checkInterior(). placeOnce() relies on those paths and may be called again and again with the
// same Setup. Failures are printed here on standard error and come back as a Status, so callers
// need not print them again.
QString fullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The system's reason why the interior could not go into folder, found
// after the fact where the press's error names the file and not the cause
// (AppError::cause(), said of failed writes): the folder missing, too
// little room, or what the system says when a file is made there. The
// probe file is removed at once.
QString placementReason(const QString& folder, qint64 needed)
{
    // Goes from the plainest reason to the least: a missing folder would also make the later tests
    // fail, with a vaguer answer.
    if (!QFileInfo(folder).isDir())
        return errors::systemText(ENOENT);
    const QStorageInfo storage(folder);
    // A storage that cannot be examined is passed over. With 5000 bytes needed and 2000 available,
    // the answer is the system's text for a full disk.
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return errors::systemText(ENOSPC);
    // Qt replaces the XXXXXX to get a name not yet taken, and the destructor removes the file on
    // return.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".interiortest-probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    return {};
}

} // namespace

Status setUp(const QString& interior, const QString& givenGame, const ProgramPlace& program,
             Setup& setup)
{
    // The caller must have set texts and rules beforehand.
    const CliTexts& t = *setup.texts;
    CliSettings settings;
    try {
        settings = readCliSettings(program.folder, program.perUserFolder);
    } catch (const AppError& error) {
        consoleout::errorLine(t.configUnreadable.arg(
            QDir::toNativeSeparators(QDir(program.folder).filePath(QStringLiteral("config.ini"))),
            error.message()));
        return Status::Game;
    }
    // Both must agree: under rules without the option it is off, even where the settings say true.
    setup.options.alwaysCover = setup.rules.hasAlwaysCover && settings.alwaysCover;
    // --game wins over the remembered game, which is then not even checked.
    const QString game = givenGame.isEmpty() ? settings.gamePath : givenGame;
    if (game.isEmpty()) {
        // The path is filled in even when no config.ini was found, so the user learns where it was
        // looked for.
        consoleout::errorLine(t.noGameSet.arg(settings.configPath));
        return Status::Game;
    }
    if (!pathparts::fileExists(game)) {
        consoleout::errorLine(t.gameMissing.arg(game));
        return Status::Game;
    }
    setup.game = fullPath(game);
    // An empty name stays empty, and checkInterior() reports it as missing.
    setup.interior = interior.isEmpty() ? QString() : fullPath(interior);
    return checkInterior(setup);
}

Status checkInterior(const Setup& setup)
{
    const CliTexts& t = *setup.texts;
    const QFileInfo file(setup.interior);
    QString problem;
    // The order gives the most exact message: a folder called "a.dif" is reported as a folder,
    // since its name alone would pass the next test.
    if (setup.interior.isEmpty() || !file.exists())
        problem = t.interiorMissing.arg(setup.interior);
    else if (file.isDir())
        problem = t.interiorIsFolder.arg(setup.interior);
    else if (!filekinds::isInteriorName(setup.interior))
        problem = t.interiorNotDif.arg(setup.interior);
    else if (QFile readable(setup.interior); !readable.open(QIODevice::ReadOnly))
        problem = t.interiorUnreadable.arg(setup.interior, readable.errorString());
    if (problem.isEmpty())
        return Status::Done;
    consoleout::errorLine(problem);
    return Status::Interior;
}

Status placeOnce(const Setup& setup, press::Result& result)
{
    try {
        // The lines are printed while the press runs, so those before a failure are already out
        // when the exception arrives.
        result = press::press(setup.interior, setup.game, setup.options, setup.rules,
                              [](const QString& line) { consoleout::line(line); });
    } catch (const AppError& error) {
        const QString folder = press::interiorsFolder(setup.game);
        // Three sources in turn: the cause carried by the error, the look at the folder
        // afterwards, and last the error's own message, so the brackets are not left empty unless
        // that is empty too.
        QString reason = error.cause();
        if (reason.isEmpty())
            reason = placementReason(folder, QFileInfo(setup.interior).size());
        if (reason.isEmpty())
            reason = error.message();
        consoleout::errorLine(setup.texts->placementFailed.arg(error.message(), reason));
        return Status::Placement;
    }
    if (!result.message.isEmpty())
        consoleout::line(result.message);
    consoleout::line(result.commandLogLine);
    return Status::Done;
}
