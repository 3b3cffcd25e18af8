// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// File dates as the placement compares them: a date-time value is a double
// counting days since 30 December 1899 00:00 local time, the fraction being
// the time of day, at the two-second resolution of DOS dates. 0 stands for
// a file that was not found.
namespace filetime {

enum Kind { Creation = 0, LastWrite = 1, LastAccess = 2 };

// The requested time of the file at path, in local time. Creation is the
// file's creation time on Windows and its birth time elsewhere where the
// file system records one, else its last-modification time. Returns 0 when
// no file of that name is found, for a kind other than 0..2, and for times
// the DOS form cannot hold (before 1980 or after 2107).
double fileTime(const QString& path, int kind);

// The date part of a date-time value in the short date form of the user's
// locale (no time of day). 0 gives 30 December 1899.
QString shortDateText(double dateTime);

// Days since 30 December 1899 for a local date and time.
double toDateTimeValue(int year, int month, int day, int hour, int minute, int second);

} // namespace filetime
