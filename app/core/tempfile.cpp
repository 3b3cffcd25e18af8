// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of the temporary files that are the same on every system: their
// names, which of them are stale, and the test switches. The system calls
// are in tempfile_linux.cpp and tempfile_windows.cpp.
#include "tempfile.h"

#include "tempfile_parts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace tempfile {

namespace {

// The longest random part randomName() gives: a 32-bit number in base 36.
constexpr qsizetype kLongestRandom = 7;

// The longest file name that every file system the tool meets takes: 255
// bytes of UTF-8 on Linux's, 255 UTF-16 units on Windows's. A Windows
// program may write to a share (or, under Wine, a folder) that a Linux
// system keeps, so a name is counted in UTF-8 bytes on both systems: never
// fewer than its UTF-16 units.
constexpr qsizetype kLongestName = 255;

bool g_namedOnly = false;
bool g_noHardLinks = false;
void (*g_stepHook)(const char*) = nullptr;

// The extension of a file name, with its dot; empty when it has none.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot);
}

bool fits(const QString& fileName)
{
    return fileName.toUtf8().size() <= kLongestName;
}

// The target's part of a temporary name: the target's own name, or, where
// the whole temporary name would be longer than a file system takes, a hash
// of it followed by its extension, so that the clean-up, which goes by the
// extension, still finds it.
QString targetPart(const QString& name)
{
    const QString longest =
        u'.' + name + u'.' + QString(kLongestRandom, u'z') + QStringLiteral(".tmp");
    if (fits(longest))
        return name;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const QString extension = extensionOf(name);
    return fits(hash + extension + longest.mid(1 + name.size())) ? hash + extension : hash;
}

// Whether entry is a name randomName() gives for a target of the kind of
// name: ".<target>.<random>.tmp", the target having name's extension.
bool isTemporaryOfKind(const QString& entry, const QString& name)
{
    const QString suffix = QStringLiteral(".tmp");
    if (!entry.startsWith(u'.') || !entry.endsWith(suffix))
        return false;
    const QStringView inner = QStringView(entry).mid(1, entry.size() - 1 - suffix.size());
    const qsizetype dot = inner.lastIndexOf(u'.');
    if (dot <= 0)
        return false;
    const QStringView random = inner.mid(dot + 1);
    if (random.isEmpty() || random.size() > kLongestRandom)
        return false;
    for (const QChar c : random) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    const QStringView target = inner.left(dot);
    const QString extension = extensionOf(name);
    return extension.isEmpty() || (target.endsWith(extension) && target.size() > extension.size());
}

} // namespace

QString randomName(const QString& folder, const QString& name)
{
    return folder + u'/' + u'.' + targetPart(name) + u'.' +
           QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
}

void removeStale(const QString& folder, const QString& name)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        if (isTemporaryOfKind(entry, name))
            parts::removeIfUnheld(folder + u'/' + entry);
    }
}

namespace parts {

bool namedOnly()
{
    return g_namedOnly;
}

bool noHardLinks()
{
    return g_noHardLinks;
}

} // namespace parts

namespace hooks {

void setNamedOnly(bool namedOnly)
{
    g_namedOnly = namedOnly;
}

void setNoHardLinks(bool noHardLinks)
{
    g_noHardLinks = noHardLinks;
}

void setStepHook(void (*hook)(const char* step))
{
    g_stepHook = hook;
}

void reached(const char* step)
{
    if (g_stepHook)
        g_stepHook(step);
}

} // namespace hooks

} // namespace tempfile
