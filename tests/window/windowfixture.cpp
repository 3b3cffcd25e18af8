// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowfixture.h"

#include "log/logpanel.h"

#include <QFile>
#include <QFileInfo>

// Runs a TForm1 out of a temporary folder and restores the working directory saved here. The log
// readers need start() first; the file helpers do not.
WindowFixture::WindowFixture() : m_oldCwd(QDir::currentPath()) {}

WindowFixture::~WindowFixture()
{
    m_form.reset();
    // Leaves the temporary folder before m_programDir removes it, since Windows cannot delete a
    // current directory.
    QDir::setCurrent(m_oldCwd);
}

TForm1& WindowFixture::start(const Edition& edition, const QStringList& arguments)
{
    // On a repeated start, the new window is built before the old one is destroyed, leaving
    // earlier references dangling.
    m_form = std::make_unique<TForm1>(
        edition, dialogs,
        StartupInfo{programPath(), arguments, [this] { ++terminations; }, nullptr, perUserFolder});
    return *m_form;
}

QStringList WindowFixture::log() const
{
    return m_form->logPanel().lines();
}

QStringList WindowFixture::logSince(qsizetype count) const
{
    // With five lines and a count of 3, the last two remain.
    return log().mid(count);
}

void WindowFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    makeFile(path(name), bytes);
}

QByteArray WindowFixture::readFile(const QString& name) const
{
    return contents(path(name));
}

void WindowFixture::makeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write also fails the test, but execution continues.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QByteArray WindowFixture::contents(const QString& path)
{
    return fileBytes(path);
}
