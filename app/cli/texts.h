// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The console program's own messages, in Chinese or English. The log lines
// of the press are the window's own and stay as they are. A %1 stands for
// a path or a reason.
struct CliTexts {
    QString help;
    QString version;
    QString unknownCommand;
    QString unknownOption;
    QString missingValue;
    QString noInterior;
    QString tooManyFiles;
    QString badLanguage;
    QString configUnreadable;
    QString noGameSet;
    QString gameMissing;
    QString interiorMissing;
    QString interiorIsFolder;
    QString interiorNotDif;
    QString interiorUnreadable;
    QString placementFailed;
    QString startFailed;
    QString started;
    QString watching;
    QString polling;
    QString pressing;
    QString vanished;
    QString returned;
    QString restartNeeded;
    QString restarting;
    QString stopped;
};

enum class Language { Chinese, English };

const CliTexts& cliTexts(Language language);

// Chinese on a system whose language is Chinese, English otherwise.
Language systemLanguage();
