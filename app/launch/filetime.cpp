// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filetime.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace filetime {

namespace {

const QDate dayZero(1899, 12, 30);

#ifdef Q_OS_WIN

// 100-nanosecond intervals from 1601 to 1970.
constexpr qint64 kEpochIn100ns = 116444736000000000LL;

QDateTime timeOf(const FILETIME& time)
{
    const qint64 ticks = (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return QDateTime::fromMSecsSinceEpoch((ticks - kEpochIn100ns) / 10000);
}

FILETIME fileTimeOf(const QDateTime& time)
{
    const quint64 ticks = quint64(time.toMSecsSinceEpoch() * 10000 + kEpochIn100ns);
    return {DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32)};
}

std::optional<Record> systemRecord(const QString& path)
{
    // Attributes only: no sharing mode of another program's refuses that,
    // and the open makes a network client ask the server.
    const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    return Record{timeOf(info.ftCreationTime), timeOf(info.ftLastWriteTime),
                  timeOf(info.ftLastAccessTime),
                  (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow, true};
}

// The system's own conversion to local time and DOS dates, as the
// programs this tool stands beside see the date.
double dosValue(const QDateTime& time)
{
    const FILETIME picked = fileTimeOf(time);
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

QDateTime timeOf(const statx_timestamp& stamp)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000);
}

std::optional<Record> systemRecord(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return std::nullopt;
    // Opened for reading (not blocking on a pipe), the open making a
    // network client ask the server; where reading is not allowed, a
    // descriptor that only names the file.
    int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool opened = fd >= 0;
    if (!opened)
        fd = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Forced past the attributes the kernel keeps for FUSE and network
    // file systems.
    struct statx info;
    const bool read = statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC,
                            STATX_BTIME | STATX_MTIME | STATX_ATIME | STATX_SIZE, &info) == 0;
    ::close(fd);
    if (!read)
        return std::nullopt;
    // Not every file system records a birth time; the last modification is
    // the nearest stand-in that every one keeps.
    const QDateTime written = timeOf(info.stx_mtime);
    return Record{(info.stx_mask & STATX_BTIME) ? timeOf(info.stx_btime) : written, written,
                  timeOf(info.stx_atime), qint64(info.stx_size), opened};
}

// The range and the two-second steps of DOS dates, seconds rounded down,
// in local time.
double dosValue(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    if (date.year() < 1980 || date.year() > 2107)
        return 0;
    return toDateTimeValue(date.year(), date.month(), date.day(), clock.hour(), clock.minute(),
                           clock.second() / 2 * 2);
}

#endif

} // namespace

const QDateTime& Record::time(Kind kind) const
{
    switch (kind) {
    case Creation:
        return created;
    case LastAccess:
        return accessed;
    case LastWrite:
        break;
    }
    return written;
}

std::optional<Record> readRecord(const QString& path)
{
    return systemRecord(path);
}

double fileTime(const QString& path, Kind kind)
{
    const std::optional<Record> record = readRecord(path);
    return record ? dosValue(record->time(kind)) : 0;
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
