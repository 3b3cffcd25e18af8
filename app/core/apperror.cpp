// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "apperror.h"

#include <system_error>

// m_utf8 is built from m_message, as the parameter has been moved from by then. This needs
// m_message declared before m_utf8, since members are initialised in declaration order.
AppError::AppError(QString message, QString cause)
    : m_message(std::move(message)), m_cause(std::move(cause)), m_utf8(m_message.toStdString())
{
}

const char* AppError::what() const noexcept
{
    // Converted in the constructor, so nothing here can allocate and throw out of a noexcept
    // function.
    return m_utf8.c_str();
}

namespace errors {

QString unableToOpenFile(const QString& path)
{
    return QStringLiteral("Unable to open file \"%1\"").arg(path);
}

QString unableToCreateFile(const QString& path)
{
    return QStringLiteral("Unable to create file \"%1\"").arg(path);
}

QString unableToWriteToFile(const QString& path)
{
    return QStringLiteral("Unable to write to file \"%1\"").arg(path);
}

QString failedToExecute(const QString& commandLine, int code)
{
    return QStringLiteral("Failed to execute %1 : %2").arg(commandLine).arg(code);
}

QString streamWriteError()
{
    return QStringLiteral("Stream write error");
}

QString systemText(int error)
{
    // The generic category takes errno numbers; its bytes are decoded in the locale's encoding.
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

} // namespace errors
