// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workingfolder.h"
#include "launch/filekinds.h"
#include "launch/pathparts.h"
#include "unit1.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace {

// The file a command-line argument names, as difpath keeps it, or empty
// when there is none. A relative argument is looked for first in the folder
// the tool was started in, then beside the program: there it stays relative
// when the program's folder is the working directory, and becomes a full
// path when the per-user folder is.
QString argumentFile(const QString& argument, const QString& startFolder,
                     const QString& programFolder)
{
    if (argument.isEmpty())
        return {};
    if (QDir::isRelativePath(argument)) {
        const QString inStartFolder = QDir::cleanPath(QDir(startFolder).filePath(argument));
        if (pathparts::fileExists(inStartFolder))
            return QDir::toNativeSeparators(inStartFolder);
        if (QDir::currentPath() != QDir(programFolder).absolutePath()) {
            const QString besideProgram = QDir::cleanPath(QDir(programFolder).filePath(argument));
            return pathparts::fileExists(besideProgram) ? QDir::toNativeSeparators(besideProgram)
                                                        : QString();
        }
    }
    return pathparts::fileExists(argument) ? argument : QString();
}

} // namespace

void TForm1::FormCreate()
{
    appendLog(QStringLiteral("FormCreate：---------------------------"));
    stclipb = 0;
    alwayshm = 0;
    if (m_edition.hasAlwaysCover) {
        alwayscover = 1;
        CheckBox5->setChecked(true);
    }
    appendLog(QStringLiteral("应用程序名称为:") + m_startup.programPath);
    // A relative argument typed in a terminal names a file where the user
    // stands; the folder is known only until the working directory moves.
    const QString startFolder = QDir::currentPath();
    // Everything relative (config.ini, consoleinfo.log) is found beside the
    // program, or in the per-user folder when the program's folder cannot be
    // written. A failure leaves the directory as it was.
    const QString programFolder = pathparts::folderPart(m_startup.programPath);
    QDir::setCurrent(workingfolder::choose(programFolder, m_startup.perUserFolder));
    appendLog(QStringLiteral("命令行参数个数为:") + QString::number(m_startup.arguments.size()));

    if (!m_startup.arguments.isEmpty()) {
        const QString first = m_startup.arguments.constFirst();
        appendLog(QStringLiteral("参数>参数1为:") + first);
        const QString found = argumentFile(first, startFolder, programFolder);
        if (!found.isEmpty()) {
            if (filekinds::isInteriorName(first)) {
                appendLog(QStringLiteral("参数>参数1>dif路径存在"));
                difpath = found;
                Edit2->setText(pathparts::fileNamePart(first));
            } else {
                m_dialogs.message(m_edition.notADifFile);
                appendLog(QStringLiteral("参数>参数1>路径不是一个科学的dif文件"));
            }
        } else {
            m_dialogs.message(m_edition.notAPath);
            appendLog(QStringLiteral("参数>不是路径或路径无效"));
        }
    }

    const GlassForm form{
        [this](std::uint32_t colorKey) {
            QPalette colours = palette();
            colours.setColor(QPalette::Window, QColor(colorKey & 0xFF, (colorKey >> 8) & 0xFF,
                                                      (colorKey >> 16) & 0xFF));
            setPalette(colours);
            setAutoFillBackground(true);
        },
        [this]() -> void* { return reinterpret_cast<void*>(winId()); },
    };
    ExtendGlassFrame(*m_startup.glassSystem, form, GlassMargins{-1, -1, -1, -1}, 0xFF00FF);

    loadSettings();
}
