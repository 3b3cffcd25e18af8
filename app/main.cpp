// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/filesizelimit.h"
#include "core/workingfolder.h"
#include "editions/edition.h"
#include "startupguards/qtconfined.h"
#include "unit1.h"
#include "window/qtdialogs.h"
#include "window/qttranslations.h"
#include "window/windowfont.h"

#include <QApplication>
#include <QDir>

#ifdef Q_OS_WIN

// Dialogs draw in the window's font too where the system lacks its
// interface font; otherwise this is the system's font unchanged.
static void setDialogFont(const Edition& edition)
{
    QApplication::setFont(windowFont(edition));
}

#else

// The dialogs keep the desktop's font.
static void setDialogFont(const Edition&) {}

#endif

#define INTERIORTEST_STRINGIFY2(x) #x
#define INTERIORTEST_STRINGIFY(x) INTERIORTEST_STRINGIFY2(x)

static const Edition& builtEdition()
{
    const QLatin1StringView name(INTERIORTEST_STRINGIFY(INTERIORTEST_EDITION));
    return name == QLatin1StringView("english") ? englishEdition() : chineseEdition();
}

int main(int argc, char* argv[])
{
    treatFileSizeLimitAsWriteError();
    qtconfined::beforeApplication();
    QApplication app(argc, argv);
    qtconfined::afterApplication();
    const Edition& edition = builtEdition();
    // Both editions share one per-user folder, named after the tool.
    QApplication::setApplicationName(QStringLiteral("interiortest"));
    const QString perUserFolder = workingfolder::perUserFolder();
    // The application's own name (task bar, window class); the window's
    // caption stays its own.
    QApplication::setApplicationName(edition.applicationTitle);
    installQtTranslations(edition);
    setDialogFont(edition);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    QtDialogs dialogs;
    TForm1 Form1(edition, dialogs,
                 StartupInfo{QDir::toNativeSeparators(QApplication::applicationFilePath()),
                             arguments,
                             {},
                             nullptr,
                             perUserFolder});
    dialogs.setParent(&Form1);
    Form1.show();
    return app.exec();
}
