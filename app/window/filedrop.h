// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <Qt>

class QMimeData;

// What dragged data would choose when dropped onto the window.
struct FileDrop {
    enum class Kind { Refused, Interior, Game };
    Kind kind = Kind::Refused;
    // The file as the file dialogs return it: the path dropped, with the
    // platform's separators; a link is not followed.
    QString path;
};

// Reads dragged data as one choice. It must be exactly one local file that
// is there and is not a folder. An interior passes the start-up argument's
// interior test; a game is a file the game dialog would list, by the
// patterns of its filter, or by those of its entry of executable files when
// the file can be run (empty: no such entry). Everything else is refused:
// several files, a folder, a web address, text.
FileDrop readFileDrop(const QMimeData* data, const QString& gameFilter,
                      const QString& executablesFilter);

// The action a drop is taken with: a copy, or a link when the source allows
// only that. Never a move, after which the source would delete its file;
// Qt::IgnoreAction when the source allows neither.
Qt::DropAction takingAction(Qt::DropActions possible);
