// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What tempfile.cpp shares with the file of each system's calls
// (tempfile_linux.cpp, tempfile_windows.cpp).
namespace tempfile::parts {

// How often a random name is tried before giving up.
constexpr int kAttempts = 16;

// Removes the temporary file at path if no writer holds it.
void removeIfUnheld(const QString& path);

// The test switches (tempfile::hooks).
bool namedOnly();
bool noHardLinks();

} // namespace tempfile::parts
