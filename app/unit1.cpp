// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unit1.h"

#include "core/apperror.h"
#include "errortext.h"
#include "launch/filetime.h"
#include "launch/pathparts.h"
#include "log/logfile.h"
#include "log/logpanel.h"
#include "window/pictures.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

TForm1::TForm1(const Edition& edition, Dialogs& dialogs, StartupInfo startup, QWidget* parent)
    : QWidget(parent), m_edition(edition), m_dialogs(dialogs), m_startup(std::move(startup))
{
    if (!m_startup.terminate)
        m_startup.terminate = [] { std::_Exit(1); };
    if (!m_startup.glassSystem)
        m_startup.glassSystem = &platformGlassSystem();
    buildLayout();
    // Every control of the window takes the files the window takes.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    guarded([this] { FormCreate(); });
}

void TForm1::appendLog(const QString& line)
{
    m_log->append(line);
}

void TForm1::guarded(const std::function<void()>& handler,
                     const std::function<void()>& afterFailure)
{
    QString failure;
    ++m_handlersRunning;
    const auto done = qScopeGuard([this] { --m_handlersRunning; });
    try {
        handler();
        // Whichever page is in front, the log shows what was just done.
        m_log->showNewest();
        return;
    } catch (const AppError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    m_log->showNewest();
    if (!m_dialogs.error(standardErrorText(failure))) {
        m_startup.terminate();
        return;
    }
    if (afterFailure) {
        afterFailure();
        m_log->showNewest();
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Drawing the icon's nine sizes takes a while: the window comes first.
    QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(applicationIcon());
        setWindowIcon(applicationIcon());
    });
}

double TForm1::FGetFileTime(const QString& fileName, filetime::Kind kind) const
{
    return filetime::fileTime(fileName, kind);
}

void TForm1::LabeledEdit1Change()
{
    // Bound as every event is; the viewer only shows the command: typed text is unused.
}

void TForm1::Button5Click()
{
    guarded(
        [this] {
            appendLog(QStringLiteral("Button5Click：--------------------------"));
            appendLog(QStringLiteral("consoleinfo.log保存完成"));
            const QString path = pathparts::inWorkingDirectory(QStringLiteral("consoleinfo.log"));
            // The old file is replaced only once the new one is complete.
            saveLogFile(path, path, m_log->fileBytes());
            m_dialogs.message(QStringLiteral("保存调试运行记录文件成功!"));
        },
        [this] {
            // The line before says the save was done, as the saved file must
            // end with it; in the panel, the outcome follows.
            appendLog(m_edition.logSaveFailed);
        });
}

void TForm1::Button6Click()
{
    guarded([this] {
        appendLog(QStringLiteral("Button6Click：--------------------------"));
        appendLog(QStringLiteral("变量数值检测开始"));
        appendLog(QStringLiteral("stclipb：") + QString::number(stclipb));
        appendLog(QStringLiteral("existini：") + QString::number(existini));
        appendLog(QStringLiteral("alwayshm：") + QString::number(alwayshm));
        appendLog(QStringLiteral("alwayscover") + QString::number(alwayscover));
    });
}
