// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>
#include <string>

// The one error type of the program: a failed file, settings or process
// operation. It carries the text the user sees in the error dialog. A
// handler raises it and ends there; the window's boundary (TForm1::guarded)
// catches it and shows the text.
class AppError : public std::exception {
public:
    // cause: the system's own words for what failed, where it gave them (a
    // full disk, a file-size limit), for a caller that says more than the
    // dialog's text.
    explicit AppError(QString message, QString cause = {});

    // The text as the user sees it, exactly as given.
    const QString& message() const { return m_message; }
    // The system's words, or empty.
    const QString& cause() const { return m_cause; }
    // The same text in UTF-8; valid as long as the error lives.
    const char* what() const noexcept override;

private:
    QString m_message;
    QString m_cause;
    std::string m_utf8;
};

// The texts of the errors, the same in both editions. Each only builds the
// text, with the path or command line inserted as given (the caller passes
// it as the user should see it, native separators and all); none raises.
namespace errors {
// Unable to open file "PATH": a file that cannot be read.
QString unableToOpenFile(const QString& path);
// Unable to create file "PATH": a file that cannot be made or replaced.
QString unableToCreateFile(const QString& path);
// Unable to write to file "PATH": a file whose bytes cannot all be written.
QString unableToWriteToFile(const QString& path);
// Failed to execute COMMANDLINE : CODE: a program that cannot be started,
// with the system's error code.
QString failedToExecute(const QString& commandLine, int code);
// Stream write error: the settings file's bytes cannot all be written.
QString streamWriteError();
// The system's own words for the error number `error` (errno), for an
// AppError's cause.
QString systemText(int error);
} // namespace errors
