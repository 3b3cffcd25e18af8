// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

// The log panel's lines as the user sees them, joined by "\n": one line per
// paragraph, a line break typed inside a paragraph (Shift+Enter) starting a
// new line too. Characters are kept as they are (no-break spaces included).
QString logPanelText(const QPlainTextEdit* panel);
QStringList logPanelLines(const QPlainTextEdit* panel);

// The log panel: appends lines to an editable text box and gives its
// content as the bytes of the log file. While only lines are appended it
// keeps those bytes as it goes, so saving a long log costs little more than
// writing it; once the user has edited the panel they are made afresh from
// what the panel shows.
// Until the panel is first shown its lines, and its font, wait here: laying
// text out in the panel's font is work that the window's start need not
// wait for.
class LogPanel : public QObject {
    Q_OBJECT

public:
    // The panel's whole text becomes `firstLine`, in `font`.
    LogPanel(QPlainTextEdit* panel, const QString& firstLine, const QFont& font);

    // Adds one line after the last; raises nothing.
    void append(const QString& line);
    // The bytes of the log file (logFileBytes()) of the lines the panel
    // shows, or will when it is shown.
    QByteArray fileBytes();
    // The lines as the panel shows them, or will when it is shown.
    QStringList lines();

    // Brings the newest line into view, also while the panel's page is not
    // in front.
    void showNewest();

private:
    void contentsChanged();
    // Puts the waiting lines into the panel.
    void fill();

    QPlainTextEdit* m_panel;
    QStringList m_waiting;
    QFont m_font;
    bool m_filled = false;
    QByteArray m_bytes;
    bool m_appending = false;
    bool m_edited = false;
};
