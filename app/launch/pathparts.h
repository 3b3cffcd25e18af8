// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Path parts as the tool uses them: plain text operations on the path as
// the user sees it, with the platform's folder delimiters
// (backslash, slash and colon on Windows; slash elsewhere).
namespace pathparts {

bool isDelimiter(QChar c);

// Everything up to and including the last delimiter; empty when there is none.
QString folderPart(const QString& path);

// Everything after the last delimiter.
QString fileNamePart(const QString& path);

// From the last dot to the end, unless a delimiter follows that dot; else empty.
QString extension(const QString& path);

// True when the path names something that exists and is not a folder.
bool fileExists(const QString& path);

// True when the two paths name one existing file only because a symbolic
// link on the way of either (the file itself or one of its folders) leads
// there. Paths that differ in other ways (letter case, "." or "..") are not
// looked through here.
bool sameFileThroughLinks(const QString& a, const QString& b);

// The interiors folder below the game folder, with its trailing delimiter.
QString interiorsSubfolder();

// A file in the working directory as the tool names it in messages
// (".\config.ini" on Windows, "./config.ini" elsewhere).
QString inWorkingDirectory(const QString& fileName);

} // namespace pathparts
