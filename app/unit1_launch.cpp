// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/atomicfile.h"
#include "launch/commandline.h"
#include "launch/filecopy.h"
#include "launch/filetime.h"
#include "launch/gamestart.h"
#include "launch/placement.h"
#include "launch/pathparts.h"
#include "launch/setaside.h"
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

QString TForm1::gameExecutablesFilter() const
{
#ifdef Q_OS_WIN
    // Windows programs are .exe files: the game filter lists them all.
    return {};
#else
    return m_edition.gameExecutablesFilter;
#endif
}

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
        const QString destination = hrdir + pathparts::interiorsSubfolder() + Edit2->text();
        appendLog(QStringLiteral("检测存在目录：") + destination);
        runTestCommand(placeInterior(destination));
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

TForm1::Placement TForm1::placeInterior(const QString& destination)
{
    setaside::finishTrashMoves(QFileInfo(destination).absolutePath());
    placement::Facts found;
    found.thereExists = pathparts::fileExists(destination);
    // A link in the game's folder that leads to the chosen file is that file.
    found.sameFile = found.thereExists && (difpath == destination ||
                                           pathparts::sameFileThroughLinks(difpath, destination));
    const placement::Outcome first = placement::decide(found).outcome;
    if (first == placement::Outcome::Copy) {
        copyFileReplacing(difpath, destination);
        if (alwayshm == 0)
            m_dialogs.message(m_edition.copyDone);
        return Placement::Copied;
    }
    if (first == placement::Outcome::SameFile) {
        appendLog(QStringLiteral("路径效验完成，只存在一个文件"));
        return Placement::Found;
    }

    // A chosen file that cannot be read is an error whatever is decided
    // below: the copy already there is never tested in its place.
    const QDateTime chosenWritten = readableWriteTime(difpath);

    // Last written, not created: saving a file in place keeps its creation
    // date, so by creation dates a copy left by an earlier test would always
    // look newer than the interior edited since. The copy keeps its source's
    // last-write time, so an unchanged interior counts as the same age.
    pddate.value = FGetFileTime(difpath, filetime::LastWrite);
    pddate.text = filetime::shortDateText(pddate.value);
    eddate.value = FGetFileTime(destination, filetime::LastWrite);
    eddate.text = filetime::shortDateText(eddate.value);
    appendLog(QStringLiteral("选中的文件创建日期：") + pddate.text);
    appendLog(QStringLiteral("存在的文件创建日期：") + eddate.text);

    // (A link there leads to the file compared; links in a loop fail in the
    // copy.)
    placement::Facts facts = placement::factsAbout(difpath, chosenWritten, followLinks(destination));
    facts.thereExists = true; // found above
    facts.chosenDate = pddate.value;
    facts.thereDate = eddate.value;
    facts.hasAlwaysCover = m_edition.hasAlwaysCover;
    facts.alwaysCover = alwayscover != 0;
    const placement::Decision decision = placement::decide(facts);
    if (facts.hasAlwaysCover && facts.alwaysCover) {
        appendLog(QStringLiteral("总是覆盖存在的dif文件"));
        if (decision.reason == placement::Reason::DifferentWithinStep)
            appendLog(QStringLiteral("存在的文件与选中的文件在同一时间步内但内容不同，按较新的文件保留"));
    } else if (decision.outcome == placement::Outcome::Replace) {
        appendLog(m_edition.logChosenNotOlder);
        appendLog(QStringLiteral("删除存在的文件，复制选中的文件到目录"));
    } else {
        switch (decision.reason) {
        case placement::Reason::LaterWithinStep:
            appendLog(QStringLiteral("pddate等于eddate，但存在的文件在同一时间步内写入得更晚，保留存在的文件"));
            break;
        case placement::Reason::DifferentWithinStep:
            appendLog(QStringLiteral("pddate等于eddate，但存在的文件在同一时间步内内容不同，保留存在的文件"));
            break;
        default:
            appendLog(QStringLiteral("pddate小于eddate"));
            break;
        }
        if (alwayshm == 0)
            m_dialogs.message(m_edition.chosenIsOlder);
        return Placement::Found;
    }
    // A copy in the game's folder that may be an edit (always overwriting,
    // or one made while the chosen file was copied) is kept: it gets a name
    // beside the new copy before the new copy takes its place, and only then
    // goes on to the trash. A copy that fails leaves the game's folder as it
    // was.
    PreparedCopy copy = prepareCopy(difpath, destination);
    const bool keep =
        placement::keepAtSwap(decision, difpath, copy.sourceWritten(), copy.targetFile());
    const QString kept = copy.publish(
        keep ? setaside::backupName(copy.targetFile(), QDateTime::currentDateTime()) : QString());
    if (!kept.isEmpty())
        reportKeptCopy(kept);
    return Placement::Found;
}

void TForm1::reportKeptCopy(const QString& kept)
{
    const setaside::SetAside aside = setaside::toTrash(kept);
    appendLog((aside.place == setaside::Place::Trash
                   ? QStringLiteral("存在的文件比选中的新，已移到回收站：")
                   : QStringLiteral("存在的文件比选中的新，无法移到回收站，已改名保留：")) +
              aside.path);
}

void TForm1::runTestCommand(Placement outcome)
{
    const QString cmdtext = buildTestCommand(Edit1->text(), Edit2->text());
    LabeledEdit1->setText(cmdtext);
    appendLog((outcome == Placement::Found
                   ? QStringLiteral("存在且目录位置正确>cmdtext调试内容：")
                   : QStringLiteral("存在但目录位置错误>完成文件复制>cmdtext调试内容：")) +
              cmdtext);
    if (stclipb != 0) {
        QGuiApplication::clipboard()->setText(cmdtext);
        appendLog(QStringLiteral("调试信息保存剪切板完成。内容：") + cmdtext);
        if (alwayshm == 0)
            m_dialogs.message(m_edition.clipboardDone + cmdtext);
        return;
    }
    appendLog(QStringLiteral("开始尝试执行调试信息。内容：") + cmdtext);
    startGame(cmdtext, Edit1->text(), Edit2->text(), hrdir);
}
