// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

// Runs `work` once, when `widget` is first shown, before it is drawn. Work
// that only a page's own controls need (measuring their text) waits so for
// the page, and start-up does not wait for it.
void onFirstShow(QWidget* widget, std::function<void()> work);
