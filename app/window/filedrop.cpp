// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filedrop.h"

#include "launch/filekinds.h"
#include "launch/pathparts.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

// Sorts a drag's data into an interior, a game or a refusal, and separately picks the action a
// drop is answered with. Each test that fails returns the default FileDrop, which is Refused with
// an empty path.
FileDrop readFileDrop(const QMimeData* data, const QString& gameFilter,
                      const QString& executablesFilter)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = QDir::toNativeSeparators(urls.constFirst().toLocalFile());
    if (!pathparts::fileExists(path))
        return {};
    // Tested before the game patterns, so a file that passes both counts as an interior.
    if (filekinds::isInteriorName(path))
        return {FileDrop::Kind::Interior, path};
    if (filekinds::matchesFilter(path, gameFilter) ||
        (filekinds::matchesFilter(path, executablesFilter) &&
         filekinds::isExecutableFile(QFileInfo(path))))
        return {FileDrop::Kind::Game, path};
    return {};
}

Qt::DropAction takingAction(Qt::DropActions possible)
{
    // Copy wins when both are offered; a source offering only a move gets IgnoreAction.
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}
