// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtconfined.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtCore/private/qabstractfileengine_p.h>

namespace qtconfined {

namespace {

// A file that does not exist and cannot be opened: the defaults of Qt's
// file engine.
class NoFile final : public QAbstractFileEngine {};

// Qt looks for qtlogging.ini in its data folder (in the resources, by
// qt.conf) and then, through QStandardPaths, in QtProject\ under the user's
// local application data, ProgramData (where any user may create folders),
// the program's own folder and its data\ folder. Nothing in Qt's public
// interface narrows that search, so every qtlogging.ini outside the
// resources is one that does not exist, before the file system is asked.
// (The file engine handlers are Qt's private interface: this program is
// built against one Qt, whose headers it is compiled with.)
class NoLoggingRules final : public QAbstractFileEngineHandler {
public:
    QAbstractFileEngine* create(const QString& fileName) const override
    {
        if (fileName.startsWith(u':'))
            return nullptr;
        const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
        if (QStringView(fileName).sliced(slash + 1).compare(u"qtlogging.ini",
                                                            Qt::CaseInsensitive) != 0)
            return nullptr;
        return new NoFile;
    }
};

} // namespace

void beforeApplication()
{
    // Registered for the program's whole life: Qt reads the rules whenever
    // its logging starts, which may be before the application object.
    static const NoLoggingRules noLoggingRules;
    // Only what the program's code adds: none.
    QCoreApplication::setLibraryPaths({});
}

void afterApplication()
{
    QCoreApplication::setLibraryPaths({});
}

} // namespace qtconfined
