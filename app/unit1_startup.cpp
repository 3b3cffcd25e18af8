#include "launch/pathparts.h"
#include "unit1.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace {

// The file a command-line argument names, as difpath keeps it, or empty
// when there is none. A relative argument is looked for first in the folder
// the tool was started in, then, with the working directory now the
// program's folder, beside the program, where it stays relative.
QString argumentFile(const QString& argument, const QString& startFolder)
{
    if (argument.isEmpty())
        return {};
    if (QDir::isRelativePath(argument)) {
        const QString inStartFolder = QDir::cleanPath(QDir(startFolder).filePath(argument));
        if (pathparts::fileExists(inStartFolder))
            return QDir::toNativeSeparators(inStartFolder);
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
    // stands; the folder is known only until the program's folder takes over.
    const QString startFolder = QDir::currentPath();
    // config.ini and consoleinfo.log are found beside the program. A failure
    // leaves the directory as it was.
    QDir::setCurrent(pathparts::folderPart(m_startup.programPath));
    appendLog(QStringLiteral("命令行参数个数为:") + QString::number(m_startup.arguments.size()));

    if (!m_startup.arguments.isEmpty()) {
        const QString first = m_startup.arguments.constFirst();
        appendLog(QStringLiteral("参数>参数1为:") + first);
        const QString found = argumentFile(first, startFolder);
        if (!found.isEmpty()) {
            if (pathparts::extension(first) == QStringLiteral(".dif")) {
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
