// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// Telling an edit made in the game's folder from a copy the tool placed, and
// putting a replaced edit where its owner can get it back: the system's
// trash, or a name beside its old place.
namespace setaside {

enum class Place { Trash, Beside };

// Where a file was set aside: its path now, in the trash or beside its old
// place.
struct SetAside {
    Place place;
    QString path;
};

// The steps, in milliseconds, in which the file system holding folder keeps
// last-write times, as far as a copy placed with a given time may come out
// later than that time: 2000 on FAT (Windows rounds up to the next step),
// 10 on exFAT, 0 where times are kept to a microsecond or finer. A file
// system whose steps cannot be known from here (FUSE, network shares) counts
// as FAT.
qint64 writeTimeStep(const QString& folder);

// Whether a copy last written at copyWritten may hold an edit that a chosen
// file last written at chosenWritten lacks, on a file system of the given
// step: it was written later by more than one step, so that a copy the tool
// placed with the chosen file's time never counts. A time that cannot be
// read counts as newer, on the safe side.
bool newerEdit(const QDateTime& copyWritten, const QDateTime& chosenWritten, qint64 stepMs);

// newerEdit() for the file at path and its folder's file system. A file
// that is not there holds nothing.
bool writtenAfter(const QString& path, const QDateTime& chosenWritten);

// The name the file at path takes beside itself when it is kept:
// "<name>.<yyyyMMdd-HHmmss>.bak" for the moment `when`, with "-2", "-3", ...
// before ".bak" while that name is taken. It never ends in the file's own
// extension, so a program that loads every file of that extension from the
// folder does not load this one, and it is no name that a clean-up of
// temporary files takes.
QString backupName(const QString& path, const QDateTime& when);

// Moves a file that already has a name it can stay under (backupName()) on
// to the system's trash (QFile::moveToTrash: the Recycle Bin, the
// freedesktop trash of its file system). Where there is none, or the move
// fails, it stays where it is. The file is never deleted: the result says
// where it is.
SetAside toTrash(const QString& kept);

} // namespace setaside
