// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>
#include <string>

// The one error type of the program: a failed file, settings or process
// operation. It carries the text the user sees in the error dialog.
class AppError : public std::exception {
public:
    explicit AppError(QString message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override;

private:
    QString m_message;
    std::string m_utf8;
};

namespace errors {
QString unableToOpenFile(const QString& path);
QString unableToCreateFile(const QString& path);
QString unableToWriteToFile(const QString& path);
QString failedToExecute(const QString& commandLine, int code);
QString streamWriteError();
} // namespace errors
