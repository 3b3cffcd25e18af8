#pragma once

#include <QStringList>

class QPlainTextEdit;

// The log panel's lines as the user sees them: one per paragraph, a line
// break typed inside a paragraph (Shift+Enter) starting a new line too.
QStringList logPanelLines(const QPlainTextEdit* panel);

// Appends one line at the end of the panel.
void appendLogLine(QPlainTextEdit* panel, const QString& line);
