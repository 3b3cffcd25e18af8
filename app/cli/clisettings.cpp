// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clisettings.h"

#include "core/workingfolder.h"
#include "launch/pathparts.h"
#include "settings/configkeys.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFileInfo>

// Chooses the folder of config.ini, then reads the remembered game and the overwrite option from
// the file if it is there.
CliSettings readCliSettings(const QString& programFolder, const QString& perUserFolder)
{
    CliSettings settings;
    const QString folder = workingfolder::choose(programFolder, perUserFolder);
    settings.configPath =
        QDir::toNativeSeparators(QDir(folder).absoluteFilePath(QStringLiteral("config.ini")));
    // A folder of that name is found, and fails to load, as in the window.
    settings.configFound = QFileInfo::exists(settings.configPath);
    // The path is already filled in for messages, and alwaysCover keeps its default, true.
    if (!settings.configFound)
        return settings;
    IniFile ini(settings.configPath, settings.configPath);
    ini.load();
    // Exactly "true" counts as on; "True" or "1" is off, and "false" is the fallback handed in for
    // a key that is not there.
    auto isOn = [&](const char* key) {
        return ini.readString(configkeys::kOptionSection, key, "false") == "true";
    };
    if (isOn(configkeys::kRememberPath))
        settings.gamePath = QString::fromUtf8(
            ini.readString(configkeys::kPathSection, configkeys::kGamePathKey, ""));
    settings.alwaysCover = isOn(configkeys::kAlwaysCover);
    return settings;
}
