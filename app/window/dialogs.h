// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// A file-open dialog as the window keeps it between uses: what the handler
// sets before each use, and the folder it opens in next time.
struct OpenDialogState {
    QString title;
    QString filter; // "description|pattern" pairs separated by "|"
    // One more "description|pattern" entry, after those of the filter, that
    // lists the executable files among those the pattern matches; empty for
    // none.
    QString executablesFilter;
    QString defaultExt; // kept with its leading "."
    QString fileName;
    // The handlers' option set (openoptions), kept as their record of the
    // dialog they ask for; Qt's dialog is always resizable and shows no
    // read-only box, so it has nothing to read here.
    quint32 options = 0;
    // Where the dialog opens: the folder of its current choice, else the
    // folder of the file last chosen with it.
    QString initialDir;
};

// Open-dialog option bits the handlers use: the values of the classic
// Windows dialog's set, which the handlers keep in OpenDialogState::options.
namespace openoptions {
constexpr quint32 HideReadOnly = 1u << 2;
constexpr quint32 ExtensionDifferent = 1u << 7;
constexpr quint32 EnableSizing = 1u << 19;
} // namespace openoptions

struct OpenDialogResult {
    QString path;
    // The chosen file's extension differs from the default extension, and
    // the handlers then turn the choice away. Only the classic dialog
    // reports it; Qt's dialogs, like Windows' since Vista, never do, so it
    // stays false but for the tests' scripted dialogs.
    bool extensionDifferent = false;
};

// Everything modal the window shows. The program uses real Qt dialogs;
// tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain message box with an OK button.
    virtual void message(const QString& text) = 0;

    // An open-file dialog; nothing when the user cancels.
    virtual std::optional<OpenDialogResult> openFile(const OpenDialogState& dialog) = 0;

    // The standard error dialog: true for OK (go on), false for Cancel
    // (end the program).
    virtual bool error(const QString& text) = 0;
};
