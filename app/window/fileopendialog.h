// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs.h"

#include <QFileDialog>

class ExecutableFilesModel;

// Qt's file-open dialog as the two choose buttons use it. On Windows the
// system's own dialog shows; elsewhere Qt's, so that it speaks the edition's
// language and can offer the entry of executable files, which lists the
// programs of systems whose programs carry no extension.
class FileOpenDialog : public QFileDialog {
    Q_OBJECT

public:
    FileOpenDialog(QWidget* parent, const OpenDialogState& state);

    // The confirmed path with native separators; a typed name without an
    // extension gets the default one, unless a file of exactly that name
    // exists (programs elsewhere often have none).
    QString chosenPath() const;

    // A name with wildcards typed into the name box filters the list, as in
    // the system dialogs, instead of being taken as a file.
    void accept() override;

private:
    QString m_defaultExt;
    QString m_executablesEntry;
    ExecutableFilesModel* m_executables = nullptr;
};
