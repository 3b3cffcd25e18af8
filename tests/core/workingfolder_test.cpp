// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The choice of the folder that holds config.ini and consoleinfo.log.
#include "../common/folderfiles.h"
#include "../common/permissions.h"
#include "core/workingfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WorkingFolder : public ::testing::Test {
protected:
    // Makes the program's folder read-only; false for root, who writes
    // into any folder, and on Windows, where a read-only folder still takes
    // new files.
    bool makeProgramFolderReadOnly()
    {
        if (whyPermissionsDoNotBind())
            return false;
        QFile::setPermissions(program(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        m_readOnly = true;
        return true;
    }
    void TearDown() override
    {
        if (m_readOnly)
            QFile::setPermissions(program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    }
    QString program() const { return m_program.path(); }
    QString home(const QString& name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_home;
    bool m_readOnly = false;
};

TEST_F(WorkingFolder, ProbeOfAWritableFolderLeavesNothingBehind)
{
    EXPECT_TRUE(workingfolder::canWrite(program()));
    EXPECT_TRUE(workingfolder::canWrite(program() + u'/')); // as a folder part ends
    EXPECT_EQ(folderEntries(program()), QStringList());
}

TEST_F(WorkingFolder, MissingFolderOrAFileIsNotWritable)
{
    EXPECT_FALSE(workingfolder::canWrite(home(QStringLiteral("gone"))));
    QFile file(home(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(workingfolder::canWrite(file.fileName()));
}

TEST_F(WorkingFolder, WritableProgramFolderIsKeptAndNothingMadeElsewhere)
{
    const QString perUser = home(QStringLiteral("config/interiortest"));
    EXPECT_EQ(workingfolder::choose(program(), perUser), program());
    EXPECT_FALSE(QFileInfo::exists(perUser));
}

TEST_F(WorkingFolder, UnwritableProgramFolderGivesThePerUserFolderMadeWhenMissing)
{
    if (!makeProgramFolderReadOnly())
        GTEST_SKIP() << whyPermissionsDoNotBind();
    EXPECT_FALSE(workingfolder::canWrite(program()));
    const QString perUser = home(QStringLiteral("config/interiortest"));
    EXPECT_EQ(workingfolder::choose(program(), perUser), perUser);
    EXPECT_TRUE(QFileInfo(perUser).isDir());
    // Chosen again once it exists.
    EXPECT_EQ(workingfolder::choose(program(), perUser), perUser);
}

TEST_F(WorkingFolder, UnwritableProgramFolderIsKeptWhenThereIsNoPerUserFolder)
{
    if (!makeProgramFolderReadOnly())
        GTEST_SKIP() << whyPermissionsDoNotBind();
    EXPECT_EQ(workingfolder::choose(program(), QString()), program());
    // A file where the per-user folder's parent should be: it cannot be made.
    QFile blocker(home(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(workingfolder::choose(program(), home(QStringLiteral("config/interiortest"))),
              program());
}

} // namespace
