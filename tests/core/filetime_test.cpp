// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/wine.h"
#include "launch/filetime.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using filetime::fileTime;
using filetime::toDateTimeValue;

namespace {

// Checks how file times become day counts with the time of day as a fraction, and how such a count
// is shown as a date. The first test pins toDateTimeValue to plain numbers, since the later tests
// build their expected values with it. The file tests write a small file in a temporary folder,
// set one of its times if needed, and compare what fileTime returns. One second is 1/86400 of a
// day.
constexpr double oneSecond = 1.0 / 86400;

// Takes the date and time fields as they stand, in the zone of the given time, and drops the
// milliseconds, so the result may lie up to a second before the real moment.
double valueOf(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return toDateTimeValue(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// Rounds instead of truncating because most seconds have no exact binary fraction. 29221.25 gives
// 0.25 * 86400 = 21600, which is six o'clock.
qint64 secondOfDay(double value)
{
    return std::llround((value - std::floor(value)) * 86400);
}

// The file is closed when the local QFile goes out of scope, so the write is finished before a
// caller sets or reads its times.
QString makeFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("interior");
    return path;
}

} // namespace

TEST(DateTimeValue, CountsDaysFromTheLastDaysOf1899)
{
    // Day zero is 30 December 1899, which makes 1 January 1900 day 2. Noon adds .5 and six in the
    // morning .25, fractions a double holds exactly, so exact comparison works.
    EXPECT_EQ(toDateTimeValue(1899, 12, 30, 0, 0, 0), 0.0);
    EXPECT_EQ(toDateTimeValue(1900, 1, 1, 0, 0, 0), 2.0);
    EXPECT_EQ(toDateTimeValue(2000, 1, 1, 12, 0, 0), 36526.5);
    EXPECT_EQ(toDateTimeValue(1980, 1, 1, 6, 0, 0), 29221.25);
}

TEST(FileTime, JustCreatedFileIsNowInLocalTimeAtEvenSeconds)
{
    QTemporaryDir dir;
    const double before = valueOf(QDateTime::currentDateTime());
    const QString path = makeFile(dir, QStringLiteral("new.dif"));
    const double after = valueOf(QDateTime::currentDateTime());

    for (const filetime::Kind kind :
         {filetime::Creation, filetime::LastWrite, filetime::LastAccess}) {
        SCOPED_TRACE(kind);
        const double value = fileTime(path, kind);
        // File systems stamp with a coarse clock, and the value is rounded
        // down to two seconds: allow a little either side.
        EXPECT_GE(value, before - 3 * oneSecond);
        EXPECT_LE(value, after + oneSecond);
        EXPECT_EQ(secondOfDay(value) % 2, 0);
    }
}

// Moves the last write back to 2003 so that the two possible sources of a creation time lie far
// apart. With a birth time the result must be from the last minute. Without one it must equal the
// 2003 time, whose even second survives the rounding.
TEST(FileTime, CreationIsTheBirthTimeWhereTheFileSystemKeepsOne)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, QStringLiteral("old.dif"));
    QFile file(path);
    // ReadWrite keeps the content, and the file must be open for setFileTime to work.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime longAgo(QDate(2003, 4, 5), QTime(6, 7, 8));
    ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    file.close();

    if (runningUnderWine())
        GTEST_SKIP() << "Wine reports the last write as a file's creation time";
    const double value = fileTime(path, filetime::Creation);
    if (QFileInfo(path).birthTime().isValid())
        EXPECT_GT(value, valueOf(QDateTime::currentDateTime()) - 60 * oneSecond);
    else
        EXPECT_EQ(value, toDateTimeValue(2003, 4, 5, 6, 7, 8));
}

// The time in set is written through which and read back through kind, so the two must name the
// same time of the file.
struct SetTimeCase {
    const char* name;
    filetime::Kind kind;
    QFileDevice::FileTime which;
    QDateTime set;
    double expected;
};

class FileTimeSet : public testing::TestWithParam<SetTimeCase> {};

TEST_P(FileTimeSet, GivesTheSetTimeAtDosResolution)
{
    const SetTimeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = makeFile(dir, QStringLiteral("timed.dif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(c.set, c.which));
    file.close();

    EXPECT_EQ(fileTime(path, c.kind), c.expected);
}

// Odd seconds go down to the even one: 13:45:37.9 becomes 13:45:36. The years 1980 to 2107 are the
// range that is kept, and the last two cases lie just outside it, where the result is 0.0 and not
// the nearest valid time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileTimeSet,
    testing::Values(
        SetTimeCase{"LastWriteEvenSecond", filetime::LastWrite, QFileDevice::FileModificationTime,
                    QDateTime(QDate(2019, 1, 1), QTime(0, 0, 0)),
                    toDateTimeValue(2019, 1, 1, 0, 0, 0)},
        SetTimeCase{"LastWriteOddSecondRoundsDown", filetime::LastWrite,
                    QFileDevice::FileModificationTime,
                    QDateTime(QDate(2021, 6, 15), QTime(13, 45, 37, 900)),
                    toDateTimeValue(2021, 6, 15, 13, 45, 36)},
        SetTimeCase{"LastAccess", filetime::LastAccess, QFileDevice::FileAccessTime,
                    QDateTime(QDate(2022, 11, 30), QTime(23, 59, 59)),
                    toDateTimeValue(2022, 11, 30, 23, 59, 58)},
        SetTimeCase{"FirstDosSecond", filetime::LastWrite, QFileDevice::FileModificationTime,
                    QDateTime(QDate(1980, 1, 1), QTime(0, 0, 1)),
                    toDateTimeValue(1980, 1, 1, 0, 0, 0)},
        SetTimeCase{"LastDosSecond", filetime::LastWrite, QFileDevice::FileModificationTime,
                    QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)),
                    toDateTimeValue(2107, 12, 31, 23, 59, 58)},
        SetTimeCase{"Before1980", filetime::LastWrite, QFileDevice::FileModificationTime,
                    QDateTime(QDate(1979, 12, 31), QTime(23, 59, 59)), 0.0},
        SetTimeCase{"After2107", filetime::LastWrite, QFileDevice::FileModificationTime,
                    QDateTime(QDate(2108, 1, 1), QTime(0, 0, 0)), 0.0}),
    [](const testing::TestParamInfo<SetTimeCase>& info) { return std::string(info.param.name); });

TEST(FileTime, IsZeroForAMissingFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.dif"));

    for (const filetime::Kind kind :
         {filetime::Creation, filetime::LastWrite, filetime::LastAccess})
        EXPECT_EQ(fileTime(missing, kind), 0.0) << "kind " << kind;
    // A null path gives the same zero as a file that does not exist.
    EXPECT_EQ(fileTime(QString(), filetime::Creation), 0.0);
}

TEST(ShortDateText, IsTheDatePartInTheLocalesShortForm)
{
    const QLocale locale = QLocale::system();
    // Zero, which fileTime also returns for a missing file, is formatted like any other day.
    EXPECT_EQ(filetime::shortDateText(0),
              locale.toString(QDate(1899, 12, 30), QLocale::ShortFormat));
    // The time of day does not show and does not carry into the next day.
    EXPECT_EQ(filetime::shortDateText(toDateTimeValue(2020, 2, 29, 23, 59, 58)),
              locale.toString(QDate(2020, 2, 29), QLocale::ShortFormat));
}
