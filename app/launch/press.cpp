// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "press.h"

#include "core/atomicfile.h"
#include "launch/commandline.h"
#include "launch/filecopy.h"
#include "launch/filetime.h"
#include "launch/pathparts.h"
#include "launch/setaside.h"

#include <QDateTime>
#include <QFileInfo>

namespace press {

namespace {

// Collects the lines and hands each on as it comes.
class Log {
public:
    Log(QStringList& lines, const LogSink& sink) : m_lines(lines), m_sink(sink) {}
    void operator()(const QString& line)
    {
        m_lines.append(line);
        if (m_sink)
            m_sink(line);
    }

private:
    QStringList& m_lines;
    const LogSink& m_sink;
};

// The facts about a file of the interior's name already in the game's
// folder, with the two dates logged as the window shows them.
placement::Facts factsAboutThere(const QString& chosen, const QString& destination,
                                 const Options& options, const Rules& rules, Log& log)
{
    // A chosen file that cannot be read is an error whatever is decided:
    // the copy already there is never tested in its place.
    const QDateTime chosenWritten = readableWriteTime(chosen);

    // Last written, not created: saving a file in place keeps its creation
    // date, so by creation dates a copy left by an earlier test would always
    // look newer than the interior edited since. The copy keeps its source's
    // last-write time, so an unchanged interior counts as the same age.
    const double chosenDate = filetime::fileTime(chosen, filetime::LastWrite);
    const double thereDate = filetime::fileTime(destination, filetime::LastWrite);
    log(QStringLiteral("选中的文件创建日期：") + filetime::shortDateText(chosenDate));
    log(QStringLiteral("存在的文件创建日期：") + filetime::shortDateText(thereDate));

    // (A link there leads to the file compared; links in a loop fail in the
    // copy.)
    placement::Facts facts = placement::factsAbout(chosen, chosenWritten, followLinks(destination));
    facts.thereExists = true;
    facts.chosenDate = chosenDate;
    facts.thereDate = thereDate;
    facts.hasAlwaysCover = rules.hasAlwaysCover;
    facts.alwaysCover = options.alwaysCover;
    return facts;
}

void logKeptThere(placement::Reason reason, Log& log)
{
    switch (reason) {
    case placement::Reason::LaterWithinStep:
        log(QStringLiteral(
            "pddate等于eddate，但存在的文件在同一时间步内写入得更晚，保留存在的文件"));
        break;
    case placement::Reason::DifferentWithinStep:
        log(QStringLiteral("pddate等于eddate，但存在的文件在同一时间步内内容不同，保留存在的文件"));
        break;
    default:
        log(QStringLiteral("pddate小于eddate"));
        break;
    }
}

// Replaces the file there with the chosen file. A copy in the game's
// folder that may be an edit (always overwriting, or one made while the
// chosen file was copied) is kept: it gets a name beside the new copy
// before the new copy takes its place, and only then goes on to the trash.
// A copy that fails leaves the game's folder as it was.
QString replaceThere(const QString& chosen, const QString& destination,
                     const placement::Decision& decision, Log& log)
{
    PreparedCopy copy = prepareCopy(chosen, destination);
    const bool keep =
        placement::keepAtSwap(decision, chosen, copy.sourceWritten(), copy.targetFile());
    const QString kept = copy.publish(
        keep ? setaside::backupName(copy.targetFile(), QDateTime::currentDateTime()) : QString());
    if (kept.isEmpty())
        return {};
    const setaside::SetAside aside = setaside::toTrash(kept);
    log((aside.place == setaside::Place::Trash
             ? QStringLiteral("存在的文件比选中的新，已移到回收站：")
             : QStringLiteral("存在的文件比选中的新，无法移到回收站，已改名保留：")) +
        aside.path);
    return aside.path;
}

} // namespace

QString interiorsFolder(const QString& gamePath)
{
    return pathparts::folderPart(gamePath) + pathparts::interiorsSubfolder();
}

Result press(const QString& chosen, const QString& gamePath, const Options& options,
             const Rules& rules, const LogSink& sink)
{
    Result result;
    Log log(result.log, sink);
    const QString interiorName = pathparts::fileNamePart(chosen);
    const QString destination = interiorsFolder(gamePath) + interiorName;
    log(QStringLiteral("检测存在目录：") + destination);
    // A move to the trash that a kill cut in an earlier press is ended
    // first, so that its names do not pile up beside the interior.
    setaside::finishTrashMoves(QFileInfo(destination).absolutePath());

    placement::Facts facts;
    facts.thereExists = pathparts::fileExists(destination);
    // A link in the game's folder that leads to the chosen file is that file.
    facts.sameFile = facts.thereExists && (chosen == destination ||
                                           pathparts::sameFileThroughLinks(chosen, destination));
    if (facts.thereExists && !facts.sameFile)
        facts = factsAboutThere(chosen, destination, options, rules, log);
    const placement::Decision decision = placement::decide(facts);
    result.outcome = decision.outcome;
    result.chosenDate = facts.chosenDate;
    result.thereDate = facts.thereDate;

    switch (decision.outcome) {
    case placement::Outcome::Copy:
        copyFileReplacing(chosen, destination);
        result.placed = Placed::Copied;
        result.message = rules.copyDone;
        break;
    case placement::Outcome::SameFile:
        log(QStringLiteral("路径效验完成，只存在一个文件"));
        break;
    case placement::Outcome::KeepThere:
        logKeptThere(decision.reason, log);
        result.message = rules.chosenIsOlder;
        break;
    case placement::Outcome::Replace:
    case placement::Outcome::ReplaceKeeping:
        if (facts.hasAlwaysCover && facts.alwaysCover) {
            log(QStringLiteral("总是覆盖存在的dif文件"));
            if (decision.reason == placement::Reason::DifferentWithinStep)
                log(QStringLiteral(
                    "存在的文件与选中的文件在同一时间步内但内容不同，按较新的文件保留"));
        } else {
            log(rules.logChosenNotOlder);
            log(QStringLiteral("删除存在的文件，复制选中的文件到目录"));
        }
        result.keptCopy = replaceThere(chosen, destination, decision, log);
        break;
    }

    result.command = buildTestCommand(gamePath, interiorName);
    result.commandLogLine =
        (result.placed == Placed::Found
             ? QStringLiteral("存在且目录位置正确>cmdtext调试内容：")
             : QStringLiteral("存在但目录位置错误>完成文件复制>cmdtext调试内容：")) +
        result.command;
    result.startLogLine = QStringLiteral("开始尝试执行调试信息。内容：") + result.command;
    return result;
}

} // namespace press
