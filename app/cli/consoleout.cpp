// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "consoleout.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

namespace {

// Writes a line of text with its line end to standard output or standard error, through one
// writeTo() for Windows and another for other systems.
enum class Stream { Out, Error };

#ifdef Q_OS_WIN

void writeTo(Stream stream, const QString& text)
{
    const HANDLE handle =
        GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // Without a usable handle the text is dropped.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    const QString whole = text + QStringLiteral("\r\n");
    DWORD mode = 0;
    DWORD written = 0;
    // This call succeeds for a console and fails for a file or pipe, which then gets UTF-8 bytes
    // below.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, whole.utf16(), DWORD(whole.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = whole.toUtf8();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

#else

void writeTo(Stream stream, const QString& text)
{
    std::FILE* file = stream == Stream::Out ? stdout : stderr;
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    // A redirected stdout is buffered in blocks, so without the flush lines would show late.
    std::fflush(file);
}

#endif

} // namespace

namespace consoleout {

void line(const QString& text)
{
    writeTo(Stream::Out, text);
}

void errorLine(const QString& text)
{
    writeTo(Stream::Error, text);
}

} // namespace consoleout
