// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qttranslations.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* installQtTranslations(const Edition& edition)
{
    // The resource lives in a static library: naming it here keeps the
    // linker from dropping it.
    Q_INIT_RESOURCE(qttranslations);
    if (edition.qtTranslations.isEmpty())
        return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/qttranslations/qtbase_") + edition.qtTranslations)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
