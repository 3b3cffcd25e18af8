// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// File times as the placement reads and compares them. They are read from
// the file itself, opened, never from a folder's listing: a network client
// (NFS, SMB, sshfs) may answer a look-up by name from a listing it keeps for
// a while, but it asks the server again when a file is opened.
//
// A date-time value is a double counting days since 30 December 1899 00:00
// local time, the fraction being the time of day, at the two-second
// resolution of DOS dates. 0 stands for a file that was not found.
namespace filetime {

enum Kind { Creation = 0, LastWrite = 1, LastAccess = 2 };

// What the file at path (at the end of its links) records of itself.
struct Record {
    // Creation is the file's creation time on Windows and its birth time
    // elsewhere where the file system records one, else its last write.
    QDateTime created;
    QDateTime written;
    QDateTime accessed;
    qint64 size = 0;
    // Read from the file opened for reading, past any view of it that the
    // system keeps: as fresh as the file system can give it. False where the
    // file could not be opened for reading (no permission) and the record
    // was read from its name.
    bool opened = false;

    const QDateTime& time(Kind kind) const;
};

// The record of the file at path, read from the file itself; nothing when
// there is no file of that name or its record cannot be read.
std::optional<Record> readRecord(const QString& path);

// The requested time of the file at path, in local time (readRecord()).
// Returns 0 when no file of that name is found and for times the DOS form
// cannot hold (before 1980 or after 2107).
double fileTime(const QString& path, Kind kind);

// The date part of a date-time value in the short date form of the user's
// locale (no time of day). 0 gives 30 December 1899.
QString shortDateText(double dateTime);

// Days since 30 December 1899 for a local date and time.
double toDateTimeValue(int year, int month, int day, int hour, int minute, int second);

} // namespace filetime
