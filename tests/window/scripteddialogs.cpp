// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scripteddialogs.h"

#include "errortext.h"

#include <gtest/gtest.h>

namespace {
// Plays the window's dialogs back from a queue of expected steps. The expect functions append
// steps; message(), openFile() and error() pass their text to next(), which records it, takes the
// front step and checks it. That step then supplies the answer, and its callback runs before the
// dialog call returns. Steps still queued at the end are reported as failures.
const char* kindName(int kind)
{
    // Indexed by the value of Kind, so the order must follow the enum.
    static const char* names[] = {"message box", "open-file dialog", "error dialog"};
    return names[kind];
}
} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    verifyDone();
}

void ScriptedDialogs::expectMessage(const QString& text, std::function<void()> during)
{
    m_script.push_back({Kind::Message, text, std::nullopt, false, std::move(during)});
}

void ScriptedDialogs::expectOpenFile(std::optional<QString> path, bool extensionDifferent)
{
    m_script.push_back({Kind::OpenFile, QString(), std::move(path), extensionDifferent, {}});
}

void ScriptedDialogs::expectError(const QString& message, bool ok, std::function<void()> during)
{
    m_script.push_back(
        {Kind::Error, standardErrorText(message), std::nullopt, ok, std::move(during)});
}

void ScriptedDialogs::verifyDone()
{
    for (const Step& step : m_script)
        ADD_FAILURE() << "expected " << kindName(int(step.kind))
                      << " never appeared: " << step.text.toStdString();
    // Emptied so that the destructor does not report the same steps again after an explicit call.
    m_script.clear();
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::next(Kind kind, const QString& what)
{
    shown << what;
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(int(kind)) << ": " << what.toStdString();
        return std::nullopt;
    }
    Step step = m_script.front();
    // The step is used up even when its kind is wrong, so later dialogs are held against later
    // steps.
    m_script.pop_front();
    if (step.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(int(step.kind)) << " \"" << step.text.toStdString()
                      << "\" but got " << kindName(int(kind)) << ": " << what.toStdString();
        return std::nullopt;
    }
    // An open-file step carries no text, so its title is recorded but not compared.
    if (kind != Kind::OpenFile) {
        EXPECT_EQ(step.text.toStdString(), what.toStdString());
    }
    return step;
}

void ScriptedDialogs::message(const QString& text)
{
    const std::optional<Step> step = next(Kind::Message, text);
    if (step && step->during)
        step->during();
}

std::optional<OpenDialogResult> ScriptedDialogs::openFile(const OpenDialogState& dialog)
{
    openDialogsShown.push_back(dialog);
    const std::optional<Step> step = next(Kind::OpenFile, dialog.title);
    if (!step || !step->path)
        return std::nullopt;
    return OpenDialogResult{*step->path, step->flag};
}

bool ScriptedDialogs::error(const QString& text)
{
    const std::optional<Step> step = next(Kind::Error, text);
    if (step && step->during)
        step->during();
    // Without a matching step the answer is OK; next() has already recorded the failure.
    return step ? step->flag : true;
}
