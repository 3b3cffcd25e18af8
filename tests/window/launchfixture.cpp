// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launchfixture.h"

#include "../common/fakegame.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// Gives the template whose XXXXXX QTemporaryDir replaces with random letters. The parent "/mnt/x"
// gives "/mnt/x/game-XXXXXX"; an empty one gives the same name under the temporary folder.
QString gameFolderTemplate(const QString& parent)
{
    return (parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/game-XXXXXX");
}

} // namespace

// The old variable is read here, before the body overwrites it. Whether it was set is kept apart,
// because qgetenv gives an empty value both for unset and for set but empty.
LaunchFixture::LaunchFixture(const QString& gameParent)
    : m_game(gameFolderTemplate(gameParent)), m_oldDataHome(qgetenv("XDG_DATA_HOME")),
      m_hadDataHome(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    // A game folder that could not be made leaves nothing made at the root.
    if (m_game.isValid()) {
        QDir().mkpath(interiorsDir());
        QFile::copy(fakeGamePath(), gamePath());
    }
    setDataHome(m_data.path());
}

LaunchFixture::~LaunchFixture()
{
    // Runs before the temporary folders are deleted, so the variable no longer names a folder that
    // is going away.
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
}

void LaunchFixture::setDataHome(const QString& path)
{
    m_dataHome = path;
    qputenv("XDG_DATA_HOME", QFile::encodeName(path));
}

QString LaunchFixture::gamePath() const
{
#ifdef Q_OS_WIN
    // Windows starts a program named without an extension as NAME.exe.
    return m_game.filePath(QStringLiteral("game.exe"));
#else
    return m_game.filePath(QStringLiteral("game"));
#endif
}

QString LaunchFixture::gameDir() const
{
    return m_game.path() + u'/';
}

// Edit2 shows the bare file name while difpath keeps the full path.
void LaunchFixture::choose(TForm1& form, const QString& interiorPath) const
{
    form.Edit1->setText(gamePath());
    form.hrdir = gameDir();
    form.difpath = interiorPath;
    form.Edit2->setText(QFileInfo(interiorPath).fileName());
}

// Splits the file into records at each "end" line. Lines after the last "end" belong to a record
// still being written and are left out, so waitForRecords() does not count half a record.
QList<QStringList> LaunchFixture::records() const
{
    QList<QStringList> result;
    QStringList current;
    const QString text =
        QString::fromUtf8(contents(gameDir() + QStringLiteral("fakegame-record.txt")));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line == QStringLiteral("end")) {
            result << current;
            current.clear();
        } else if (line.startsWith(QStringLiteral("cwd="))) {
            current << QDir::fromNativeSeparators(line);
        } else if (line.startsWith(QStringLiteral("cmdline="))) {
            // The whole command line, recorded on Windows only: the core
            // tests check it.
        } else {
            current << line;
        }
    }
    return result;
}

// Reads the file again every 20 ms for up to 10 seconds. After that it returns what is there,
// perhaps fewer than `count`, so the caller must check the size.
QList<QStringList> LaunchFixture::waitForRecords(int count) const
{
    QElapsedTimer timer;
    timer.start();
    while (records().size() < count && timer.elapsed() < 10000)
        QThread::msleep(20);
    return records();
}
