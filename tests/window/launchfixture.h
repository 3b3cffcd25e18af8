// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windowfixture.h"

#include <QLineEdit>
#include <QTemporaryDir>

// A game folder holding a copy of the fake game and its interiors folder,
// and a folder elsewhere holding the interior the user chose.
// The user's data folder, which holds the freedesktop trash, is one of its
// own, so that what the tool moves to the trash can be seen there and the
// trash of whoever runs the tests stays as it was.
class LaunchFixture : public WindowFixture {
public:
    LaunchFixture() : LaunchFixture(QString()) {}
    // The game folder made in `gameParent` (a folder on another file
    // system), or where temporary folders go when it is empty.
    explicit LaunchFixture(const QString& gameParent);
    ~LaunchFixture();

    QString gamePath() const;
    QString gameDir() const; // with its trailing slash, as hrdir holds it
    // As the tool spells it, with the system's own delimiters.
    QString interiorsDir() const
    {
        return gameDir() + QDir::toNativeSeparators(QStringLiteral("quorvane/data/interiors/"));
    }
    QString sourcePath(const QString& name) const { return m_sources.filePath(name); }

    // The window state the two choose buttons would leave.
    void choose(TForm1& form, const QString& interiorPath) const;

    // The fake game's records, waiting (bounded) until `count` are there.
    QList<QStringList> waitForRecords(int count) const;
    QList<QStringList> records() const;

    // The user's data folder (XDG_DATA_HOME) as the tool sees it; a test may
    // point it elsewhere.
    QString dataHome() const { return m_dataHome; }
    void setDataHome(const QString& path);
    // The folder that holds what the home trash holds.
    QString trashFiles() const { return m_dataHome + QStringLiteral("/Trash/files"); }
    QString trashInfo() const { return m_dataHome + QStringLiteral("/Trash/info"); }

private:
    QTemporaryDir m_game;
    QTemporaryDir m_sources;
    QTemporaryDir m_data;
    QString m_dataHome;
    QByteArray m_oldDataHome;
    bool m_hadDataHome = false;
};
