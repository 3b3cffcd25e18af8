// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/folderfiles.h"
#include "../common/mounts.h"
#include "core/apperror.h"
#include "launch/filecopy.h"
#include "launch/setaside.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& written)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close(); // or the write would stamp its own time after ours
    setWritten(path, written);
}

// The name beside the file: the moment it was set aside, a number while
// that name is taken, and never the file's own extension at the end.
TEST(SetAside, BackupNameIsFreeAndNotAnInterior)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("castle.dif"));
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 5, 7));
    const QString first = dir.filePath(QStringLiteral("castle.dif.20261217-090507.bak"));
    EXPECT_EQ(setaside::backupName(path, when), first);
    writeFile(first, "taken", when);
    const QString second = dir.filePath(QStringLiteral("castle.dif.20261217-090507-2.bak"));
    EXPECT_EQ(setaside::backupName(path, when), second);
    writeFile(second, "taken", when);
    EXPECT_EQ(setaside::backupName(path, when),
              dir.filePath(QStringLiteral("castle.dif.20261217-090507-3.bak")));
    EXPECT_FALSE(setaside::backupName(path, when).endsWith(QStringLiteral(".dif")));
}

#ifdef Q_OS_WIN

unsigned uid()
{
    return 0; // the Recycle Bin has no trash per user to name
}

bool hardLink(const QString& existing, const QString& link)
{
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(link).utf16()),
                           reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(existing).utf16()),
                           nullptr) != 0;
}

#else

unsigned uid()
{
    return ::getuid();
}

bool hardLink(const QString& existing, const QString& link)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) ==
           0;
}

#endif

// What happens to the folder and the trash after the kill, before the next
// press.
enum class Meanwhile {
    Nothing,
    // The kept copy's name beside comes back as a second name of the
    // trashed file, as a move made as link and unlink leaves it.
    LinkedBack,
    // A file with bytes of its own takes the kept copy's name.
    OwnBytesBeside,
    // The user removed the kept copy beside.
    KeptGone,
};

struct TrashKill {
    const char* name;
    const char* step;
    Meanwhile meanwhile;
    // "" (the temporary folder, with the home trash), or "fat" or "exfat":
    // the game's folder on that mount, with the trash at its top.
    const char* place;
};

const TrashKill kTrashKills[] = {
    {"InfoMade", "trash-info-made", Meanwhile::Nothing, ""},
    {"InfoWritten", "trash-info-written", Meanwhile::Nothing, ""},
    {"Moved", "trash-moved", Meanwhile::Nothing, ""},
    {"MovedAndLinkedBack", "trash-moved", Meanwhile::LinkedBack, ""},
    {"MovedAndOwnBytesBeside", "trash-moved", Meanwhile::OwnBytesBeside, ""},
    {"InfoWrittenAndKeptGone", "trash-info-written", Meanwhile::KeptGone, ""},
    {"fat_InfoWritten", "trash-info-written", Meanwhile::Nothing, "fat"},
    {"fat_MovedAndOwnBytesBeside", "trash-moved", Meanwhile::OwnBytesBeside, "fat"},
    {"exfat_InfoWritten", "trash-info-written", Meanwhile::Nothing, "exfat"},
    {"exfat_MovedAndOwnBytesBeside", "trash-moved", Meanwhile::OwnBytesBeside, "exfat"},
};

void PrintTo(const TrashKill& row, std::ostream* out)
{
    *out << row.name;
}

// The user's data folder, and with it the home trash, in a test's own
// folder for as long as it lives.
class DataHome {
public:
    explicit DataHome(const QString& path)
        : m_old(qgetenv("XDG_DATA_HOME")), m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~DataHome()
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

class TrashMoveKill : public testing::TestWithParam<TrashKill> {};

// A kill between the steps of the move of a kept copy to the trash, then
// the next press: no ".trashinfo" stays without its file, the kept copy's
// bytes are in one place (in the trash, with its info), a file with bytes
// of its own is never removed, and the interior has the new bytes.
TEST_P(TrashMoveKill, NextPressLeavesNothingHalfDone)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the Recycle Bin move is one call of the shell, with no step between";
#endif
    const TrashKill& row = GetParam();
    if (*row.place && mountFolder(row.place).isEmpty())
        GTEST_SKIP() << kNoMountsReason;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const DataHome home(data);
    const std::unique_ptr<QTemporaryDir> onMount =
        *row.place ? std::make_unique<QTemporaryDir>(mountFolder(row.place) +
                                                     QStringLiteral("/trashkill-XXXXXX"))
                   : nullptr;
    ASSERT_TRUE(!onMount || onMount->isValid());
    const QString game =
        onMount ? onMount->filePath(QStringLiteral("game")) : dir.filePath(QStringLiteral("game"));
    ASSERT_TRUE(QDir().mkpath(game));
    // The trash the kept copy goes to: the home trash, or the one at the
    // top of the mount.
    const QString trash = onMount ? QStorageInfo(game).rootPath() + QStringLiteral("/.Trash-") +
                                        QString::number(uid())
                                  : data + QStringLiteral("/Trash");
    const QString source = dir.filePath(QStringLiteral("chosen.dif"));
    const QString target = game + QStringLiteral("/castle.dif");
    const QByteArray newBytes = "the chosen interior";
    const QByteArray oldBytes = "the old interior, edited in the game's folder";
    const QDateTime when = QDateTime::currentDateTime().addSecs(-60);
    writeFile(source, newBytes, when);
    writeFile(target, oldBytes, when);

    QProcess victim;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    victim.setProcessEnvironment(environment);
    victim.start(QStringLiteral(COPYVICTIM_PATH),
                 {source, target, QStringLiteral("buffered"), QStringLiteral("keep"),
                  QStringLiteral("trash"),
                  QStringLiteral("die-at=") + QString::fromLatin1(row.step)});
    ASSERT_TRUE(victim.waitForFinished(60000));
    ASSERT_TRUE(victim.readAllStandardOutput().contains(QByteArray("dying at ") + row.step))
        << "the move never reached that step";

    const QString info = trash + QStringLiteral("/info");
    const QString files = trash + QStringLiteral("/files");
    QStringList backups = QDir(game).entryList({QStringLiteral("castle.dif.*.bak")}, QDir::Files);
    // The trash at the top of a mount is shared with other tests: only the
    // entries whose info names this test's game folder are its own.
    const QByteArray fromGame =
        "Path=" + QUrl::toPercentEncoding(QFile::encodeName(game + u'/'), "/");
    const auto ownInfos = [&] {
        QStringList own;
        for (const QString& entry : QDir(info).entryList(QDir::Files | QDir::Hidden))
            if (fileBytes(info + u'/' + entry).contains(fromGame))
                own << entry;
        return own;
    };
    const auto ownFiles = [&](const QStringList& infos) {
        QStringList own;
        for (const QString& entry : infos)
            if (QFileInfo::exists(files + u'/' + entry.chopped(int(qstrlen(".trashinfo")))))
                own << entry.chopped(int(qstrlen(".trashinfo")));
        return own;
    };
    const QStringList trashed = ownFiles(ownInfos());
    const QByteArray ownBytes = "another file under the kept copy's name";
    switch (row.meanwhile) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::LinkedBack:
        ASSERT_EQ(trashed.size(), 1);
        ASSERT_TRUE(backups.isEmpty());
        backups << trashed.first();
        ASSERT_TRUE(hardLink(files + u'/' + trashed.first(), game + u'/' + trashed.first()));
        break;
    case Meanwhile::OwnBytesBeside: {
        ASSERT_EQ(trashed.size(), 1);
        // The name it had beside, as its info gives it (the name in the
        // trash may carry a number).
        const QByteArray entry =
            fileBytes(info + u'/' + trashed.first() + QStringLiteral(".trashinfo"));
        const qsizetype at = entry.indexOf("\nPath=") + 6;
        const QString from = QFile::decodeName(
            QByteArray::fromPercentEncoding(entry.mid(at, entry.indexOf('\n', at) - at)));
        ASSERT_EQ(QFileInfo(from).absolutePath(), game);
        backups << QFileInfo(from).fileName();
        writeFile(from, ownBytes, when);
        break;
    }
    case Meanwhile::KeptGone:
        ASSERT_EQ(backups.size(), 1);
        ASSERT_TRUE(QFile::remove(game + u'/' + backups.first()));
        break;
    }

    // The next press, as the tool makes it.
    setaside::finishTrashMoves(game);
    ASSERT_NO_THROW(copyFileReplacing(source, target));

    EXPECT_EQ(fileBytes(target), newBytes);
    const QStringList infos = ownInfos();
    const QStringList inTrash = ownFiles(infos);
    for (const QString& entry : infos)
        EXPECT_TRUE(inTrash.contains(entry.chopped(int(qstrlen(".trashinfo")))))
            << entry.toStdString() << " has no file in the trash";
    for (const QString& entry : QDir(files).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(QFileInfo::exists(info + u'/' + entry + QStringLiteral(".trashinfo")))
            << entry.toStdString() << " has no info in the trash";
    // An info that names nothing is no trash entry at all. (Only in the
    // home trash, the test's own: in a mount's, another test's move may be
    // half made right now.)
    for (const QString& entry : QDir(info).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(onMount || !fileBytes(info + u'/' + entry).isEmpty())
            << entry.toStdString() << " is an empty info in the trash";
    const QStringList beside = QDir(game).entryList({QStringLiteral("*.bak")}, QDir::Files);
    switch (row.meanwhile) {
    case Meanwhile::Nothing:
    case Meanwhile::LinkedBack:
        EXPECT_TRUE(beside.isEmpty()) << beside.join(' ').toStdString();
        ASSERT_EQ(inTrash.size(), 1);
        EXPECT_EQ(fileBytes(files + u'/' + inTrash.first()), oldBytes);
        EXPECT_TRUE(
            fileBytes(info + u'/' + inTrash.first() + QStringLiteral(".trashinfo"))
                .contains(QFile::encodeName(QFileInfo(game).fileName() + u'/' + inTrash.first())));
        break;
    case Meanwhile::OwnBytesBeside:
        ASSERT_EQ(beside, backups);
        EXPECT_EQ(fileBytes(game + u'/' + beside.first()), ownBytes);
        ASSERT_EQ(inTrash.size(), 1);
        EXPECT_EQ(fileBytes(files + u'/' + inTrash.first()), oldBytes);
        break;
    case Meanwhile::KeptGone:
        EXPECT_TRUE(beside.isEmpty());
        EXPECT_TRUE(inTrash.isEmpty());
        EXPECT_TRUE(infos.isEmpty()) << infos.join(' ').toStdString();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TrashMoveKill, testing::ValuesIn(kTrashKills),
                         [](const testing::TestParamInfo<TrashKill>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
