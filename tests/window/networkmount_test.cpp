// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's folder on a network mount whose client keeps a folder's listing
// for a while (sshfs, with its default options): an edit made on the server,
// which the listing does not show yet, is never destroyed by a press.
#include "../common/folderfiles.h"
#include "launchfixture.h"

#include <QDirIterator>
#include <QPushButton>
#include <QThread>

namespace {

// The mount of the test fixture sshfs (tests/fs/sshfs.sh) and the server's
// folder behind it; empty where it is not mounted.
QString sshfsMount()
{
    return qEnvironmentVariable("INTERIORTEST_TEST_SSHFS");
}

QString sshfsExported()
{
    return qEnvironmentVariable("INTERIORTEST_TEST_SSHFS_EXPORTED");
}

std::string noMountReason()
{
    QFile skip(sshfsMount() + QStringLiteral(".skip"));
    const QString why = skip.open(QIODevice::ReadOnly) ? QString::fromUtf8(skip.readAll()).trimmed()
                                                       : QStringLiteral("INTERIORTEST_TEST_SSHFS "
                                                                        "names no mounted folder");
    return "no sshfs mount: " + why.toStdString();
}

// Every file below each folder that holds the bytes: where a kept copy may
// be (at its place, beside it, in a trash).
QStringList filesHolding(const QStringList& folders, const QByteArray& bytes)
{
    QStringList found;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (LaunchFixture::contents(path) == bytes)
                found << path;
        }
    }
    return found;
}

struct ServerEditCase {
    const char* name;
    int cover; // alwayscover; the English edition has none
};

std::vector<std::tuple<const Edition*, ServerEditCase>> serverEditCases()
{
    std::vector<std::tuple<const Edition*, ServerEditCase>> result;
    for (const Edition* edition : bothEditions()) {
        result.emplace_back(edition, ServerEditCase{"cover_off", 0});
        if (edition->hasAlwaysCover)
            result.emplace_back(edition, ServerEditCase{"cover_on", 1});
    }
    return result;
}

class ServerSideEdit : public ::testing::TestWithParam<std::tuple<const Edition*, ServerEditCase>> {
};

} // namespace

// A copy in the game's folder, older than the chosen file, is edited on the
// server; two seconds later, while the mount still lists the old time and
// size, the press runs. The edit stays at its place or is kept aside.
TEST_P(ServerSideEdit, IsKept)
{
    const QString mount = sshfsMount();
    if (mount.isEmpty() || !QFileInfo(sshfsExported()).isDir())
        GTEST_SKIP() << noMountReason();
    const Edition& e = *std::get<0>(GetParam());
    const ServerEditCase& c = std::get<1>(GetParam());
    LaunchFixture fx(mount);
    ASSERT_TRUE(fx.gameDir().startsWith(mount + u'/')) << fx.gameDir().toStdString();
    TForm1& form = fx.start(e);
    const QString chosen = fx.sourcePath(QStringLiteral("castle.dif"));
    const QString there = fx.interiorsDir() + QStringLiteral("castle.dif");
    const QString onServer = sshfsExported() + there.mid(mount.size());
    const QDateTime now = QDateTime::currentDateTime();
    LaunchFixture::makeFile(chosen, "the chosen interior");
    setWritten(chosen, now.addSecs(-600));
    LaunchFixture::makeFile(there, "an old copy");
    setWritten(there, now.addSecs(-3600));
    // Read through the mount: the client now keeps the folder's listing.
    QDir(fx.interiorsDir()).entryList();
    const QDateTime listed = QFileInfo(there).lastModified();

    const QByteArray edit = "edited on the server, a little longer";
    LaunchFixture::makeFile(onServer, edit);
    QThread::sleep(2);
    if (QFileInfo(there).lastModified() != listed)
        GTEST_SKIP() << "this sshfs shows the server's edit at once: its listing is not kept";

    fx.choose(form, chosen);
    form.alwayscover = e.hasAlwaysCover ? c.cover : 0;
    form.alwayshm = 1;
    form.Button3->click();

    EXPECT_FALSE(filesHolding({mount, fx.dataHome()}, edit).isEmpty())
        << "the server's edit is nowhere";
    if (e.hasAlwaysCover && c.cover == 1)
        EXPECT_EQ(LaunchFixture::contents(there), "the chosen interior");
    else
        EXPECT_EQ(LaunchFixture::contents(there), edit);
}

INSTANTIATE_TEST_SUITE_P(Modes, ServerSideEdit, ::testing::ValuesIn(serverEditCases()),
                         EditionAndCaseName());
