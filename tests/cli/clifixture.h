// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The console program in a temporary folder of its own, so that its
// config.ini is the test's, with a game folder and a source folder beside
// it.
class CliFixture {
public:
    CliFixture();
    ~CliFixture();

    struct Run {
        int status = -1;
        QString out;
        QString err;
    };

    QString root() const { return m_root.path(); }
    QString programFolder() const { return root() + QStringLiteral("/程序"); }
    QString gameFolder() const { return root() + QStringLiteral("/游戏"); }
    QString interiorsFolder() const
    {
        return gameFolder() + QStringLiteral("/quorvane/data/interiors");
    }
    QString sourceFolder() const { return root() + QStringLiteral("/源"); }
    // The fake game, copied into the game folder.
    QString gamePath() const { return gameFolder() + QStringLiteral("/game"); }

    void writeConfig(const QByteArray& text);
    // A config.ini that remembers the game at path.
    void rememberGame(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);

    // The programs started from now on may write files of at most `bytes`
    // (RLIMIT_FSIZE, as `ulimit -f` or a quota sets it), with the signal
    // that such a write raises as the system leaves it.
    void limitFileSize(qint64 bytes) { m_fileSizeLimit = bytes; }

    Run run(const QStringList& arguments);
    // Starts the program without waiting for it.
    std::unique_ptr<QProcess> start(const QStringList& arguments);

    // Every file below the game folder with its bytes: what a failure must
    // leave as it found it.
    QMap<QString, QByteArray> gameFolderState() const;
    // The fake game's records: one per start.
    int gameStarts() const;

private:
    QTemporaryDir m_root;
    qint64 m_fileSizeLimit = -1;
};
