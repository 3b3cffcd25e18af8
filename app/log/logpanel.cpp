#include "logpanel.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

QStringList logPanelLines(const QPlainTextEdit* panel)
{
    QStringList lines;
    const QTextDocument* document = panel->document();
    lines.reserve(document->blockCount());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.contains(QChar::LineSeparator))
            lines << text.split(QChar::LineSeparator);
        else
            lines << text;
    }
    return lines;
}

void appendLogLine(QPlainTextEdit* panel, const QString& line)
{
    panel->appendPlainText(line);
}
