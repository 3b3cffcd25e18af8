#pragma once

#include "windowfixture.h"

#include <QLineEdit>
#include <QTemporaryDir>

// A game folder holding a copy of the fake game and its interiors folder,
// and a folder elsewhere holding the interior the user chose.
class LaunchFixture : public WindowFixture {
public:
    LaunchFixture();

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

private:
    QTemporaryDir m_game;
    QTemporaryDir m_sources;
};
