// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filekinds.h"

#include "pathparts.h"

#include <QDir>

namespace filekinds {

bool isInteriorName(const QString& path)
{
    return pathparts::extension(path) == QStringLiteral(".dif");
}

bool isExecutableFile(const QFileInfo& file)
{
    // Folders usually carry the execute bit on Unix, where it means they may be entered, so
    // isExecutable() alone would let them through.
    return !file.isDir() && file.isExecutable();
}

QStringList filterPatterns(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList patterns;
    // Descriptions sit at even indexes and patterns at odd ones: "A|*.x;*.y|B|*.z" gives "*.x",
    // "*.y", "*.z". A last description without a pattern adds nothing.
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts.at(i).split(u';', Qt::SkipEmptyParts);
    return patterns;
}

bool matchesFilter(const QString& path, const QString& filter)
{
    const QStringList patterns = filterPatterns(filter);
    return !patterns.isEmpty() && QDir::match(patterns, pathparts::fileNamePart(path));
}

} // namespace filekinds
