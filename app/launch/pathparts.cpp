// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pathparts.h"

#include <QDir>
#include <QFileInfo>

namespace pathparts {

// What differs between the systems: which characters end a path's folder
// part, and which one joins the parts the tool puts together.
#ifdef Q_OS_WIN

bool isDelimiter(QChar c)
{
    // The colon makes a drive-relative "C:game.exe" split into "C:" and "game.exe".
    return c == u'\\' || c == u'/' || c == u':';
}

QString interiorsSubfolder()
{
    return QStringLiteral("quorvane\\data\\interiors\\");
}

QString inWorkingDirectory(const QString& fileName)
{
    return QStringLiteral(".\\") + fileName;
}

#else

bool isDelimiter(QChar c)
{
    return c == u'/';
}

QString interiorsSubfolder()
{
    return QStringLiteral("quorvane/data/interiors/");
}

QString inWorkingDirectory(const QString& fileName)
{
    return QStringLiteral("./") + fileName;
}

#endif

// The -1 for no delimiter matters: callers add 1, so "a.dif" gives an empty folder part and the
// whole text as file name.
static qsizetype lastDelimiter(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isDelimiter(path.at(i)))
            return i;
    }
    return -1;
}

QString folderPart(const QString& path)
{
    return path.left(lastDelimiter(path) + 1);
}

QString fileNamePart(const QString& path)
{
    return path.mid(lastDelimiter(path) + 1);
}

QString extension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // In "a.b/c" the dot is at 1 and the slash at 3, so the dot belongs to a folder and the result
    // is empty.
    if (dot < 0 || lastDelimiter(path) > dot)
        return {};
    return path.mid(dot);
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // QFileInfo follows links, so a link whose target is gone counts as absent.
    return info.exists() && !info.isDir();
}

static bool passesThroughLink(const QString& path)
{
    // Made absolute so that the walk upwards also tests the folders above a relative path.
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QFileInfo info(current);
        if (info.isSymbolicLink())
            return true;
        const QString parent = info.path();
        // At the root the parent is the path itself; without this stop the loop would not end.
        if (parent == current || info.fileName().isEmpty())
            return false;
        current = parent;
    }
}

bool sameFileThroughLinks(const QString& a, const QString& b)
{
    if (!passesThroughLink(a) && !passesThroughLink(b))
        return false;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath() is empty for a missing file, so without the first test two missing files
    // would compare as one.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace pathparts
