// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

class QLineEdit;

// Reading order as Windows draws it for right-to-left edits and labels: the
// text lies against the right edge, and neutral characters at its ends
// (dots, quotes, blanks) take their places from right-to-left order, so
// "abc." shows as ".abc". Qt instead takes the direction of a text from its
// first letter, which for Chinese and Latin texts is always left to right,
// whatever the widget's layout direction says.

// Makes an edit read in its present layout direction, for its text as for
// what is typed into it. Call it while the edit is enabled.
void readInLayoutDirection(QLineEdit* edit);

// A label that reads in its layout direction, which it takes over from its
// parent like any widget.
class DirectedLabel : public QLabel {
    Q_OBJECT

public:
    DirectedLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
