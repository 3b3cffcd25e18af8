// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launch/placement.h"

#include <QString>
#include <QStringList>
#include <functional>

// One press of the test button, apart from starting the game: the chosen
// interior placed in the game's interiors folder, and the test command
// built. The window and the console program both press through here, so
// that both keep the same copies, trash and log lines. Starting the game is
// the caller's next step (launch/gamestart).
namespace press {

// What differs between the two editions.
struct Rules {
    // The edition has the always-overwrite option.
    bool hasAlwaysCover = false;
    // The log line of a chosen file that is not older than the one there.
    QString logChosenNotOlder;
    // The messages of a copy made and of a chosen file older than the one there.
    QString copyDone;
    QString chosenIsOlder;
};

// The user's options that bear on the placement.
struct Options {
    bool alwaysCover = false; // only where the edition has it
};

// Where the tested interior came from: copied into a folder that lacked
// it, or found there (the same file, the one there kept, or replaced by
// the chosen file).
enum class Placed { Copied, Found };

struct Result {
    Placed placed = Placed::Found;
    placement::Outcome outcome = placement::Outcome::Copy;
    // The two dates compared (filetime::fileTime, last written); 0 when
    // there was nothing to compare.
    double chosenDate = 0;
    double thereDate = 0;
    // Every line logged, in order (each also went to the sink as it came).
    QStringList log;
    // What the window shows in a message box (unless the user hid
    // messages); empty when nothing is shown.
    QString message;
    // The test command, and the line that logs it: logged once the message
    // has been seen.
    QString command;
    QString commandLogLine;
    // The line logged just before the game is started with the command.
    QString startLogLine;
    // Where a replaced copy that may hold an edit went (trash or beside
    // its old place); empty when none was kept.
    QString keptCopy;
};

using LogSink = std::function<void(const QString& line)>;

// The interiors folder of the game at gamePath, with its trailing delimiter.
QString interiorsFolder(const QString& gamePath);

// Places the interior at chosen into the interiors folder of the game at
// gamePath, deciding once what becomes of a file of its name there
// (placement::decide), and builds the test command. Each log line goes to
// log as it comes, so that the lines before a failure have been seen.
// Errors (AppError) are those of the copy (prepareCopy(), publish()) and
// of reading the chosen file (readableWriteTime()): errors::unableToOpenFile
// for a chosen file that cannot be read, errors::unableToCreateFile and
// errors::unableToWriteToFile for the game's folder. After an error the
// game's folder is as it was: nothing lost, no temporary file left.
Result press(const QString& chosen, const QString& gamePath, const Options& options,
             const Rules& rules, const LogSink& log = {});

} // namespace press
