// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "logpanel.h"

#include "logfile.h"
#include "window/firstshow.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString logPanelText(const QPlainTextEdit* panel)
{
    QString text = panel->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QStringList logPanelLines(const QPlainTextEdit* panel)
{
    return logPanelText(panel).split(u'\n');
}

namespace {

// Characters the text box may turn into line breaks of its own.
bool mayBreakLines(const QString& line)
{
    for (const QChar c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return true;
    }
    return false;
}

} // namespace

LogPanel::LogPanel(QPlainTextEdit* panel, const QString& firstLine, const QFont& font)
    : QObject(panel), m_panel(panel), m_waiting{firstLine}, m_font(font)
{
    m_bytes = logFileBytes(firstLine);
    m_edited = mayBreakLines(firstLine);
    connect(m_panel->document(), &QTextDocument::contentsChanged, this, &LogPanel::contentsChanged);
    onFirstShow(m_panel, [this] {
        fill();
        showNewest();
    });
}

void LogPanel::fill()
{
    if (m_filled)
        return;
    m_filled = true;
    m_panel->setFont(m_font);
    m_appending = true;
    const QString waiting = m_waiting.join(u'\n');
    if (m_panel->document()->isEmpty()) {
        m_panel->setPlainText(waiting);
    } else {
        // Text put into the panel before it was shown follows the lines, as
        // if typed at their end.
        QTextCursor(m_panel->document()).insertText(waiting);
    }
    m_appending = false;
    m_waiting.clear();
}

void LogPanel::append(const QString& line)
{
    if (m_filled) {
        m_appending = true;
        m_panel->appendPlainText(line);
        m_appending = false;
    } else {
        m_waiting.append(line);
    }
    if (m_edited)
        return;
    if (mayBreakLines(line))
        m_edited = true;
    else
        m_bytes += logFileBytes(line);
}

QByteArray LogPanel::fileBytes()
{
    if (!m_edited)
        return m_bytes;
    fill();
    return logFileBytes(logPanelText(m_panel));
}

QStringList LogPanel::lines()
{
    fill();
    return logPanelLines(m_panel);
}

void LogPanel::contentsChanged()
{
    if (m_appending)
        return;
    m_edited = true;
    m_bytes.clear();
    fill();
}

void LogPanel::showNewest()
{
    // A panel not yet shown does this when it is.
    if (!m_filled)
        return;
    // The cursor goes along: a panel shown for the first time scrolls to its
    // cursor, and appends land at the end anyway. Its page need not be in
    // front: the panel keeps its size behind it.
    QTextCursor end = m_panel->textCursor();
    end.movePosition(QTextCursor::End);
    m_panel->setTextCursor(end);
    m_panel->ensureCursorVisible();
}
