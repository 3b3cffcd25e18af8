// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../common/qtprinters.h"
#include "window/dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Answers the window's dialogs from a script. A dialog that the script does
// not expect, or an expected one that never appears, fails the test.
class ScriptedDialogs : public Dialogs {
public:
    ~ScriptedDialogs() override;

    // The next dialog must be a message box with this text; while it is
    // shown, `during` runs (to look at the window at that moment).
    void expectMessage(const QString& text, std::function<void()> during = {});
    // The next dialog must be an open-file dialog; it answers with the
    // path, or cancels when there is none.
    void expectOpenFile(std::optional<QString> path, bool extensionDifferent = false);
    // The next dialog must be the error dialog with this message (the
    // standard text is built around it); it answers OK or Cancel, after
    // running `during` while it is shown.
    void expectError(const QString& message, bool ok = true, std::function<void()> during = {});

    // Fails the test for every expected dialog that has not appeared.
    void verifyDone();

    // What the open-file dialogs were shown with.
    std::vector<OpenDialogState> openDialogsShown;
    // Every text shown, in order.
    QStringList shown;

    void message(const QString& text) override;
    std::optional<OpenDialogResult> openFile(const OpenDialogState& dialog) override;
    bool error(const QString& text) override;

private:
    enum class Kind { Message, OpenFile, Error };
    struct Step {
        Kind kind;
        QString text;
        std::optional<QString> path;
        bool flag = false;
        std::function<void()> during;
    };
    std::optional<Step> next(Kind kind, const QString& what);

    std::deque<Step> m_script;
};
