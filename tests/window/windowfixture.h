// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../common/folderfiles.h"
#include "../common/qtprinters.h"
#include "editions/edition.h"
#include "scripteddialogs.h"
#include "unit1.h"

#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Tests that measure or draw text need fonts. Qt's offscreen platform on
// Windows has none: it reads fonts only from Qt's own font folder, which a
// static build leaves empty.
#define SKIP_WITHOUT_FONTS()                                                                       \
    do {                                                                                           \
        if (QFontDatabase::families().isEmpty())                                                   \
            GTEST_SKIP() << "this platform has no fonts to measure or draw text with";             \
    } while (false)

// How messages name a file in the tool's working directory.
inline QString shownPath(const char* name)
{
#ifdef Q_OS_WIN
    return QStringLiteral(".\\") + QString::fromUtf8(name);
#else
    return QStringLiteral("./") + QString::fromUtf8(name);
#endif
}

// A window started as "the program" in a temporary folder. The window makes
// that folder the working directory; the fixture puts the old one back.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    QString programDir() const { return m_programDir.path(); }
    QString programPath() const { return m_programDir.filePath(QStringLiteral("interiortest")); }
    QString path(const QString& name) const { return m_programDir.filePath(name); }

    // Creates the window; the dialogs' script must be set up before.
    TForm1& start(const Edition& edition, const QStringList& arguments = {});
    TForm1& form() { return *m_form; }

    QStringList log() const;
    // The lines the last handler added: everything after the given count.
    QStringList logSince(qsizetype count) const;

    // A file in the program's folder.
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    // Makes a file with the given bytes (parent folders included).
    static void makeFile(const QString& path, const QByteArray& bytes);
    // A file's bytes; empty when it cannot be read.
    static QByteArray contents(const QString& path);

    ScriptedDialogs dialogs;
    int terminations = 0;
    // Handed to the window as its per-user folder; none when empty.
    QString perUserFolder;

private:
    QString m_oldCwd;
    QTemporaryDir m_programDir;
    std::unique_ptr<TForm1> m_form;
};

// Both editions, for tests that run in each.
inline std::vector<const Edition*> bothEditions()
{
    return {&chineseEdition(), &englishEdition()};
}

inline std::string editionName(const ::testing::TestParamInfo<const Edition*>& info)
{
    return info.param->name.toStdString();
}

// Names a case of a table run in both editions: "<edition>_<case>".
struct EditionAndCaseName {
    template <typename Info> std::string operator()(const Info& info) const
    {
        return std::get<0>(info.param)->name.toStdString() + "_" + std::get<1>(info.param).name;
    }
};
