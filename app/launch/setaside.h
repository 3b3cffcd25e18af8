// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// Putting a file that is about to be replaced where its owner can get it
// back: the system's trash, or else a new name beside it.
namespace setaside {

enum class Place { Trash, Beside };

// Where a file was set aside: its path now, in the trash or beside its old
// place.
struct SetAside {
    Place place;
    QString path;
};

// Whether the file at path may hold an edit that a chosen file last
// written at chosenWritten lacks: it was last written after that. A file
// that is not there holds nothing; one whose time cannot be read is kept on
// the safe side, as newer.
bool writtenAfter(const QString& path, const QDateTime& chosenWritten);

// The name the file at path takes beside itself when there is no trash:
// "<name>.<yyyyMMdd-HHmmss>.bak" for the moment `when`, with "-2", "-3", ...
// before ".bak" while that name is taken. It never ends in the file's own
// extension, so a program that loads every file of that extension from the
// folder does not load this one.
QString backupName(const QString& path, const QDateTime& when);

// Moves the file at path to the system's trash (QFile::moveToTrash: the
// Recycle Bin, the freedesktop trash of its file system); where there is
// none or the move fails, renames it to backupName(path, now). The file
// is never deleted: the result says where it is.
//
// Errors (AppError): errors::unableToCreateFile(displayPath), the file that
// could not be moved as its user spells it, when neither works; the file is
// then where and as it was, and no other name of it is left behind.
SetAside setAside(const QString& path, const QString& displayPath,
                  const QDateTime& now = QDateTime::currentDateTime());

} // namespace setaside
