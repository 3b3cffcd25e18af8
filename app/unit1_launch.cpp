// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editions/pressrules.h"
#include "launch/filetime.h"
#include "launch/gamestart.h"
#include "launch/pathparts.h"
#include "unit1.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

constexpr quint32 kOpenOptions = openoptions::HideReadOnly | openoptions::EnableSizing;

// The folder of the file a dialog's current choice names, when that folder
// is there; else empty.
QString folderOfChoice(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    return file.dir().exists() ? QDir::toNativeSeparators(file.absolutePath()) : QString();
}

// Prepares a dialog as both choose buttons do before every use and shows
// it: it opens where the current choice is, else where it was last used.
// Nothing when the user cancels or the dialog turns the file away for its
// extension.
std::optional<QString> chooseFile(Dialogs& dialogs, OpenDialogState& dialog, const QString& filter,
                                  const QString& executablesFilter, const QString& defaultExt,
                                  const QString& currentChoice)
{
    dialog.filter = filter;
    dialog.executablesFilter = executablesFilter;
    dialog.defaultExt = u'.' + defaultExt;
    dialog.fileName.clear();
    dialog.options = kOpenOptions;
    if (const QString folder = folderOfChoice(currentChoice); !folder.isEmpty())
        dialog.initialDir = folder;
    const std::optional<OpenDialogResult> result = dialogs.openFile(dialog);
    if (!result)
        return std::nullopt;
    if (result->extensionDifferent) {
        dialog.options = kOpenOptions;
        return std::nullopt;
    }
    dialog.fileName = result->path;
    dialog.initialDir = pathparts::folderPart(result->path);
    return result->path;
}

} // namespace

#ifdef Q_OS_WIN

// Windows programs are .exe files: the game filter lists them all.
QString TForm1::gameExecutablesFilter() const
{
    return {};
}

#else

QString TForm1::gameExecutablesFilter() const
{
    return m_edition.gameExecutablesFilter;
}

#endif

void TForm1::Button1Click()
{
    guarded([this] {
        const QString current =
            Edit1->text() == m_edition.edit1Placeholder ? QString() : Edit1->text();
        const std::optional<QString> chosen =
            chooseFile(m_dialogs, OpenDialog1, m_edition.gameFilter, gameExecutablesFilter(),
                       QStringLiteral("exe"), current);
        if (chosen)
            takeGame(*chosen);
    });
}

void TForm1::takeGame(const QString& path)
{
    Edit1->setText(path);
    hrdir = pathparts::folderPart(path);
    if (alwayshm != 0)
        return;
    if (existini == 0) {
        m_dialogs.message(m_edition.noSettingsAdvice);
    } else if (Edit1->text() != savedgamepath) {
        m_dialogs.message(m_edition.pathChangedAdvice);
        appendLog(QStringLiteral("路径变更提示：原路径：") + savedgamepath);
        appendLog(QStringLiteral("路径变更提示：新路径：") + Edit1->text());
    }
}

void TForm1::Button2Click()
{
    guarded([this] {
        const std::optional<QString> chosen =
            chooseFile(m_dialogs, OpenDialog2, m_edition.interiorFilter, QString(),
                       QStringLiteral("dif"), difpath);
        if (chosen)
            takeInterior(*chosen);
    });
}

void TForm1::takeInterior(const QString& path)
{
    difpath = path;
    Edit2->setText(pathparts::fileNamePart(path));
}

void TForm1::Button3Click()
{
    guarded([this] {
        appendLog(QStringLiteral("Button3Click：--------------------------"));
        if (!inputsChosen())
            return;
        runTestCommand(placeInterior());
    });
}

bool TForm1::inputsChosen()
{
    if (Edit2->text() != m_edition.edit2Placeholder && Edit1->text() != m_edition.edit1Placeholder)
        return true;
    m_dialogs.message(m_edition.fillInInputs);
    appendLog(QStringLiteral("调试所需条件内容填写不符或未设置！"));
    return false;
}

press::Result TForm1::placeInterior()
{
    press::Options options;
    options.alwaysCover = alwayscover != 0;
    press::Result result = press::press(difpath, Edit1->text(), options, pressRules(m_edition),
                                        [this](const QString& line) { appendLog(line); });
    if (result.chosenDate != 0 || result.thereDate != 0) {
        pddate = {result.chosenDate, filetime::shortDateText(result.chosenDate)};
        eddate = {result.thereDate, filetime::shortDateText(result.thereDate)};
    }
    if (alwayshm == 0 && !result.message.isEmpty())
        m_dialogs.message(result.message);
    return result;
}

void TForm1::runTestCommand(const press::Result& pressed)
{
    const QString cmdtext = pressed.command;
    LabeledEdit1->setText(cmdtext);
    appendLog(pressed.commandLogLine);
    if (stclipb != 0) {
        QGuiApplication::clipboard()->setText(cmdtext);
        appendLog(QStringLiteral("调试信息保存剪切板完成。内容：") + cmdtext);
        if (alwayshm == 0)
            m_dialogs.message(m_edition.clipboardDone + cmdtext);
        return;
    }
    appendLog(pressed.startLogLine);
    startGame(cmdtext, Edit1->text(), Edit2->text(), hrdir);
}
