// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atomicfile.h"

#include "apperror.h"

#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

namespace {

bool replaceFile(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()),
                       reinterpret_cast<LPCWSTR>(to.utf16()), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// As many links as Linux follows in one path before it gives up on a loop.
constexpr int kMaxLinks = 40;

} // namespace

QString followLinks(const QString& path)
{
    QString current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymbolicLink())
            return current;
        // Absolute, with a relative link resolved against the link's folder.
        current = info.symLinkTarget();
    }
    return {};
}

void ensureCreatable(const QString& targetPath, const QString& displayPath)
{
    const QFileInfo info(targetPath);
    if (info.isDir())
        throw AppError(errors::unableToCreateFile(displayPath));
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        throw AppError(errors::unableToCreateFile(displayPath));
}

AtomicFileWriter::AtomicFileWriter(QString targetPath, QString displayPath,
                                   QString writeErrorMessage, Existing existing)
    : m_target(std::move(targetPath)), m_display(std::move(displayPath)),
      m_writeError(std::move(writeErrorMessage)), m_existing(existing)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!m_committed)
        discard();
}

void AtomicFileWriter::open()
{
    const QString linked = followLinks(m_target);
    if (linked.isEmpty())
        throw AppError(errors::unableToCreateFile(m_display));
    m_target = linked;
    const QFileInfo info(m_target);
    if (m_existing == Existing::Rewrite)
        ensureCreatable(m_target, m_display);
    else if (info.isDir())
        throw AppError(errors::unableToCreateFile(m_display));
    const QString base = info.absolutePath() + u'/' + u'.' + info.fileName() + u'.';
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_temp.setFileName(base + QString::number(QRandomGenerator::global()->generate(), 36) +
                           QStringLiteral(".tmp"));
        if (m_temp.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (m_existing == Existing::Rewrite && info.exists())
                m_temp.setPermissions(info.permissions());
            return;
        }
        if (!m_temp.exists())
            break; // not a name clash: the folder is missing or not writable
    }
    m_temp.setFileName(QString()); // nothing of ours to remove
    throw AppError(errors::unableToCreateFile(m_display));
}

void AtomicFileWriter::write(const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = m_temp.write(data + done, size - done);
        if (n <= 0)
            failWrite();
        done += n;
    }
}

void AtomicFileWriter::failWrite()
{
    discard();
    throw AppError(m_writeError);
}

void AtomicFileWriter::commit()
{
    const bool flushed = m_temp.flush();
    // Set after the last byte, or the write would stamp its own time again.
    // A file system that keeps no such time leaves the copy's own: not worth
    // failing the write for.
    if (flushed && m_lastWrite.isValid())
        m_temp.setFileTime(m_lastWrite, QFileDevice::FileModificationTime);
    m_temp.close();
    if (!flushed || m_temp.error() != QFileDevice::NoError) {
        discard();
        throw AppError(m_writeError);
    }
    if (!replaceFile(m_temp.fileName(), m_target)) {
        discard();
        throw AppError(errors::unableToCreateFile(m_display));
    }
    m_committed = true;
}

void AtomicFileWriter::discard()
{
    if (m_temp.fileName().isEmpty())
        return;
    m_temp.close();
    QFile::remove(m_temp.fileName());
    m_temp.setFileName(QString());
}

void writeFileAtomically(const QString& targetPath, const QString& displayPath,
                         const QByteArray& bytes, const QString& writeErrorMessage,
                         AtomicFileWriter::Existing existing)
{
    AtomicFileWriter writer(targetPath, displayPath, writeErrorMessage, existing);
    writer.open();
    writer.write(bytes.constData(), bytes.size());
    writer.commit();
}
