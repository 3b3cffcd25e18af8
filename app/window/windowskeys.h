// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QTabWidget;
class QWidget;

// The keys a Windows user expects in a window that is no dialog: Enter on a
// focused button presses it (Space already does), and Ctrl+Tab and
// Ctrl+Shift+Tab turn the pages wherever the focus is. Covers the buttons
// that are in the window when it is called.
void useWindowsKeys(QWidget* window, QTabWidget* pages);
