// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filetime.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QFileInfo>
#endif

namespace filetime {

namespace {

const QDate dayZero(1899, 12, 30);

#ifdef Q_OS_WIN

double systemFileTime(const QString& path, int kind)
{
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(reinterpret_cast<LPCWSTR>(path.utf16()), &data);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(search);
    const FILETIME picked = kind == Creation    ? data.ftCreationTime
                            : kind == LastWrite ? data.ftLastWriteTime
                                                : data.ftLastAccessTime;
    FILETIME local;
    SYSTEMTIME clock;
    WORD dosDate = 0;
    WORD dosTime = 0;
    if (!FileTimeToLocalFileTime(&picked, &local) || !FileTimeToSystemTime(&local, &clock))
        return 0;
    // DOS dates span 1980 to 2107. The conversion below is documented to
    // fail outside them, but not every implementation does, so the range is
    // checked here.
    if (clock.wYear < 1980 || clock.wYear > 2107 ||
        !FileTimeToDosDateTime(&local, &dosDate, &dosTime))
        return 0;
    return toDateTimeValue((dosDate >> 9) + 1980, (dosDate >> 5) & 15, dosDate & 31, dosTime >> 11,
                           (dosTime >> 5) & 63, (dosTime & 31) * 2);
}

#else

// The time as the system keeps it, or an invalid QDateTime when there is no
// file of that name.
QDateTime systemTime(const QString& path, int kind)
{
#ifdef Q_OS_LINUX
    struct statx info;
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0,
              STATX_BTIME | STATX_MTIME | STATX_ATIME, &info) != 0)
        return {};
    statx_timestamp stamp = info.stx_mtime;
    // Not every file system records a birth time; the last modification is
    // the nearest stand-in that every one keeps.
    if (kind == Creation && (info.stx_mask & STATX_BTIME))
        stamp = info.stx_btime;
    else if (kind == LastAccess)
        stamp = info.stx_atime;
    return QDateTime::fromSecsSinceEpoch(stamp.tv_sec);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QDateTime time = kind == LastAccess ? info.lastRead() : info.lastModified();
    if (kind == Creation && info.birthTime().isValid())
        time = info.birthTime();
    return time;
#endif
}

double systemFileTime(const QString& path, int kind)
{
    const QDateTime time = systemTime(path, kind);
    if (!time.isValid())
        return 0;
    const QDate date = time.date();
    const QTime clock = time.time();
    // The range and the two-second steps of DOS dates, seconds rounded down.
    if (date.year() < 1980 || date.year() > 2107)
        return 0;
    return toDateTimeValue(date.year(), date.month(), date.day(), clock.hour(), clock.minute(),
                           clock.second() / 2 * 2);
}

#endif

} // namespace

double fileTime(const QString& path, int kind)
{
    if (kind != Creation && kind != LastWrite && kind != LastAccess)
        return 0;
    return systemFileTime(path, kind);
}

QString shortDateText(double dateTime)
{
    // The whole days, truncated towards zero as date-time values count them.
    const QDate date = dayZero.addDays(static_cast<qint64>(std::trunc(dateTime)));
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

double toDateTimeValue(int year, int month, int day, int hour, int minute, int second)
{
    return static_cast<double>(dayZero.daysTo(QDate(year, month, day))) +
           (hour * 3600 + minute * 60 + second) / 86400.0;
}

} // namespace filetime
