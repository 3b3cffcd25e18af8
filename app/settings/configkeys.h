// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The names config.ini keeps the settings under, shared by the window, which
// reads and writes them, and the console program, which reads them: a name
// cannot differ between the two.
namespace configkeys {

// Where the game's path is kept.
inline constexpr char kPathSection[] = "PathLoader";
inline constexpr char kGamePathKey[] = "gamepath";

// The options, each "true" or "false".
inline constexpr char kOptionSection[] = "Config";
inline constexpr char kRememberPath[] = "rememberpath";
inline constexpr char kAlwaysCover[] = "alwayscover";

} // namespace configkeys
