// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every file the tool replaces (config.ini, consoleinfo.log, the interior)
// keeps its old bytes when the new ones cannot all reach the disk, also
// when the failure shows only as the last buffered bytes are flushed.
#include "../common/errormessage.h"
#include "../common/filesizelimit.h"
#include "../common/folderfiles.h"
#include "../common/qtprinters.h"
#include "core/apperror.h"
#include "core/atomicfile.h"
#include "launch/filecopy.h"
#include "log/logfile.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#ifndef Q_OS_WIN

namespace {

struct ShortWrite {
    std::string name;
    const char* file = ""; // in the test folder
    // Writes new bytes, longer than the limit, over the file.
    std::function<void(const QTemporaryDir& dir)> write;
    // Makes what the write reads, before the limit binds.
    std::function<void(const QTemporaryDir& dir)> prepare = {};
    // Empty for "Unable to write to file" with the file's path.
    QString message;
};

const QByteArray kOld = "old, whole: 20 bytes";

std::vector<ShortWrite> shortWrites()
{
    std::vector<ShortWrite> rows(3);
    rows[0].name = "ConfigIni";
    rows[0].file = "config.ini";
    rows[0].write = [](const QTemporaryDir& dir) {
        IniFile ini(dir.filePath("config.ini"), QStringLiteral("./config.ini"));
        ini.parse("[Config]\r\nalwayscover=false\r\n");
        ini.writeString("Config", "alwayscover", "true");
    };
    rows[0].message = errors::streamWriteError();
    rows[1].name = "LogFile";
    rows[1].file = "consoleinfo.log";
    rows[1].write = [](const QTemporaryDir& dir) {
        saveLogFile(dir.filePath("consoleinfo.log"), QStringLiteral("./consoleinfo.log"),
                    logFileBytes(QStringLiteral("Button5Click：\nthe second line")));
    };
    rows[1].message = errors::streamWriteError();
    // A small interior goes through the buffer in one piece, which reaches
    // the file only as the copy is completed.
    rows[2].name = "InteriorBuffered";
    rows[2].file = "castle.dif";
    rows[2].prepare = [](const QTemporaryDir& dir) {
        QFile chosen(dir.filePath("chosen.dif"));
        ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
        ASSERT_GT(chosen.write("a chosen interior, longer than the limit"), 16);
    };
    rows[2].write = [](const QTemporaryDir& dir) {
        copyFileReplacing(dir.filePath("chosen.dif"), dir.filePath("castle.dif"), {},
                          CopyRoute::Buffered);
    };
    return rows;
}

void PrintTo(const ShortWrite& c, std::ostream* os)
{
    *os << c.name;
}

class ShortWriteKeepsTheOldFile : public testing::TestWithParam<ShortWrite> {};

TEST_P(ShortWriteKeepsTheOldFile, ByteForByte)
{
    const ShortWrite& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(c.file);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kOld), kOld.size());
    }
    if (c.prepare)
        c.prepare(dir);
    QString message;
    {
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.set());
        message = messageOf([&] { c.write(dir); });
    }
    const QString expected = c.message.isEmpty() ? errors::unableToWriteToFile(path) : c.message;
    EXPECT_EQ(message, expected);
    EXPECT_EQ(fileBytes(path), kOld);
    QStringList files = folderEntries(dir.path());
    files.removeAll(QStringLiteral("chosen.dif"));
    EXPECT_EQ(files, QStringList{QString::fromLatin1(c.file)});
}

INSTANTIATE_TEST_SUITE_P(Files, ShortWriteKeepsTheOldFile, testing::ValuesIn(shortWrites()),
                         [](const testing::TestParamInfo<ShortWrite>& info) {
                             return info.param.name;
                         });

} // namespace

#endif
