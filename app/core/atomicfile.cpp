// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atomicfile.h"

#include "apperror.h"
#include "tempfile.h"

#include <QFileInfo>

namespace {

// As many links as Linux follows in one path before it gives up on a loop.
constexpr int kMaxLinks = 40;

#ifdef Q_OS_WIN
// A Windows file's only permission is its read-only attribute, which a file
// that may be rewritten does not have: a new file's defaults are right.
void keepPermissions(QFile&, const QFileInfo&) {}
#else
// The rewritten file keeps the permissions of the file it replaces.
void keepPermissions(QFile& temp, const QFileInfo& old)
{
    temp.setPermissions(old.permissions());
}
#endif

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
    m_folder = info.absolutePath();
    m_name = info.fileName();
    // What a writer killed earlier left of this file goes first.
    tempfile::removeStale(m_folder, m_name);
    m_tempFile = tempfile::create(m_folder, m_name);
    if (m_tempFile.fd < 0)
        throw AppError(errors::unableToCreateFile(m_display));
    // The descriptor is closed here, not by the QFile: publishing may close
    // it first.
    if (!m_temp.open(m_tempFile.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        discard();
        throw AppError(errors::unableToCreateFile(m_display));
    }
    if (m_existing == Existing::Rewrite && info.exists())
        keepPermissions(m_temp, info);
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

void AtomicFileWriter::failWrite(const QString& cause)
{
    // Taken before the discard touches the file again.
    QString said = cause;
    if (said.isEmpty() && m_temp.error() != QFileDevice::NoError)
        said = m_temp.errorString();
    discard();
    throw AppError(m_writeError, said);
}

void AtomicFileWriter::prepare()
{
    // Bytes still in the buffer may not fit (a full disk, a size limit):
    // the old file must then stay, not a shortened new one.
    const bool flushed = m_temp.flush();
    // Set after the last byte, or the write would stamp its own time again.
    // A file system that keeps no such time leaves the copy's own: not worth
    // failing the write for (the placement compares bytes where the times
    // cannot tell).
    if (flushed && m_lastWrite.isValid())
        tempfile::setWriteTime(m_tempFile.fd, m_lastWrite);
    // On the disk before any rename: a power cut after it must not leave
    // the target's name on a file that has no bytes yet.
    if (!flushed || !tempfile::syncData(m_tempFile.fd))
        failWrite();
    tempfile::hooks::reached("synced");
}

QString AtomicFileWriter::publish(const QString& keepAs)
{
    m_temp.close();
    const tempfile::Published published =
        tempfile::publish(m_tempFile, m_folder, m_name, m_target, keepAs);
    if (published == tempfile::Published::Failed) {
        discard();
        throw AppError(errors::unableToCreateFile(m_display));
    }
    m_committed = true;
    if (m_tempFile.fd >= 0)
        tempfile::closeDescriptor(m_tempFile.fd);
    m_tempFile = {};
    return published == tempfile::Published::OldKept ? keepAs : QString();
}

void AtomicFileWriter::commit()
{
    prepare();
    publish();
}

void AtomicFileWriter::discard()
{
    m_temp.close();
    if (m_tempFile.fd >= 0)
        tempfile::closeDescriptor(m_tempFile.fd);
    // A file that never had a name, or that Windows deletes as its handle
    // closes, is gone already.
    if (!m_tempFile.path.isEmpty())
        QFile::remove(m_tempFile.path);
    m_tempFile = {};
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
