// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs.h"

#include <QPointer>
#include <QWidget>

// The real dialogs. Until the main window is shown they have no parent.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text) override;
    std::optional<OpenDialogResult> openFile(const OpenDialogState& dialog) override;
    bool error(const QString& text) override;

    // "description|pattern|..." as a Qt name filter list.
    static QStringList qtNameFilters(const QString& filter);

private:
    QPointer<QWidget> m_parent;
};
