#include "core/workingfolder.h"
#include "launch/pathparts.h"
#include "unit1.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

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
    // Everything relative (config.ini, consoleinfo.log, a relative argument)
    // is found beside the program, or in the per-user folder when the
    // program's folder cannot be written. A failure leaves the directory as
    // it was.
    QDir::setCurrent(workingfolder::choose(pathparts::folderPart(m_startup.programPath),
                                           m_startup.perUserFolder));
    appendLog(QStringLiteral("命令行参数个数为:") + QString::number(m_startup.arguments.size()));

    if (!m_startup.arguments.isEmpty()) {
        const QString first = m_startup.arguments.constFirst();
        appendLog(QStringLiteral("参数>参数1为:") + first);
        if (pathparts::fileExists(first)) {
            if (pathparts::extension(first) == QStringLiteral(".dif")) {
                appendLog(QStringLiteral("参数>参数1>dif路径存在"));
                difpath = first;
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
