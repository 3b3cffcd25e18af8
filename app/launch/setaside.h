// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// Putting a replaced edit where its owner can get it back: the system's
// trash, or a name beside its old place.
namespace setaside {

enum class Place { Trash, Beside };

// Where a file was set aside: its path now, in the trash or beside its old
// place.
struct SetAside {
    Place place;
    QString path;
};

// The name the file at path takes beside itself when it is kept:
// "<name>.<yyyyMMdd-HHmmss>.bak" for the moment `when`, with "-2", "-3", ...
// before ".bak" while that name is taken. It never ends in the file's own
// extension, so a program that loads every file of that extension from the
// folder does not load this one, and it is no name that a clean-up of
// temporary files takes. Where the name would be longer than the 255 bytes
// a file system takes, the file's own name is cut to fit.
QString backupName(const QString& path, const QDateTime& when);

// Moves a file that already has a name it can stay under (backupName()) on
// to the system's trash: the Recycle Bin, or the freedesktop trash of its
// file system, in steps that a kill can cut only where finishTrashMoves()
// ends the move. Where there is none, or the move fails, it stays where it
// is. The file is never deleted: the result says where it is.
SetAside toTrash(const QString& kept);

// Ends the trash moves of kept copies from folder that a kill cut, as a
// press does before it starts: no ".trashinfo" stays without its file, and
// a kept copy that is already in the trash as the same file loses its name
// beside. A file with bytes of its own is never removed.
void finishTrashMoves(const QString& folder);

} // namespace setaside
