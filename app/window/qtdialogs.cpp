// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtdialogs.h"

#include "fileopendialog.h"

#include <QApplication>
#include <QMessageBox>

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

QStringList QtDialogs::qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        // Qt reads the patterns from the last parentheses of an entry.
        if (description.endsWith(u'(' + pattern + u')'))
            result << description;
        else
            result << description + QStringLiteral(" (") + pattern + u')';
    }
    return result;
}

std::optional<OpenDialogResult> QtDialogs::openFile(const OpenDialogState& state)
{
    FileOpenDialog dialog(m_parent, state);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString path = dialog.chosenPath();
    if (path.isEmpty())
        return std::nullopt;
    // Like the system dialogs of current Windows, every confirmed file is
    // taken: no differing-extension report.
    return OpenDialogResult{path, false};
}

bool QtDialogs::error(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}
