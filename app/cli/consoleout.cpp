// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "consoleout.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

#ifdef Q_OS_WIN

namespace {

void writeTo(DWORD which, const QString& text)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    const QString whole = text + QStringLiteral("\r\n");
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, whole.utf16(), DWORD(whole.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = whole.toUtf8();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

} // namespace

namespace consoleout {

void line(const QString& text)
{
    writeTo(STD_OUTPUT_HANDLE, text);
}

void errorLine(const QString& text)
{
    writeTo(STD_ERROR_HANDLE, text);
}

} // namespace consoleout

#else

namespace {

void writeTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

namespace consoleout {

void line(const QString& text)
{
    writeTo(stdout, text);
}

void errorLine(const QString& text)
{
    writeTo(stderr, text);
}

} // namespace consoleout

#endif
