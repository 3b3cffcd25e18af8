// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filecopy.h"

#include "core/apperror.h"
#include "core/atomicfile.h"
#include "core/tempfile.h"
#include "setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

// One buffer of this size is reused for the whole copy, so memory stays the
// same whatever the size of the file.
constexpr qint64 blockSize = qint64(1) << 20;

enum class KernelCopy { Done, Unsupported };

#ifdef Q_OS_LINUX
// Lets the kernel move the bytes, without passing them through this
// process. Unsupported when the kernel cannot copy between these two files
// (another file system on old kernels, a special file); nothing has been
// copied then.
KernelCopy kernelCopy(QFile& in, AtomicFileWriter& out, const QString& source)
{
    bool copiedAny = false;
    for (;;) {
        const ssize_t n =
            copy_file_range(in.handle(), nullptr, out.handle(), nullptr, std::size_t(1) << 30, 0);
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (n == 0)
            return KernelCopy::Done;
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                           errno == EOPNOTSUPP || errno == EBADF))
            return KernelCopy::Unsupported;
        if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)
            out.failWrite(errors::systemText(errno));
        throw AppError(errors::unableToOpenFile(source));
    }
}
#else
// Elsewhere the bytes always pass through this process.
KernelCopy kernelCopy(QFile&, AtomicFileWriter&, const QString&)
{
    return KernelCopy::Unsupported;
}
#endif

// Removes the backup names beside target (setaside::backupName()'s
// "<name>.<yyyyMMdd-HHmmss>[-n].bak") that are only other names of the file
// at target: what a kill left between giving the old file its second name
// and the rename over it. A backup with bytes of its own stays.
void removeLeftSecondNames(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression backup(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(info.fileName()) +
                                            QStringLiteral("\\.\\d{8}-\\d{6}(-\\d+)?\\.bak")));
    const QDir folder = info.absoluteDir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (backup.match(entry).hasMatch())
            tempfile::removeIfOtherNameOf(folder.filePath(entry), target);
    }
}

} // namespace

// Opens the source for reading and reads its last-write time from the open
// file; a file that cannot be opened, or whose time cannot be read, is an
// error.
static QDateTime openForCopy(QFile& in, const QString& source)
{
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw AppError(errors::unableToOpenFile(source));
    const QDateTime written = in.fileTime(QFileDevice::FileModificationTime);
    if (!written.isValid())
        throw AppError(errors::unableToOpenFile(source));
    return written;
}

QDateTime readableWriteTime(const QString& source)
{
    QFile in(source);
    return openForCopy(in, source);
}

PreparedCopy::PreparedCopy(std::unique_ptr<AtomicFileWriter> out, QDateTime sourceWritten)
    : m_out(std::move(out)), m_sourceWritten(std::move(sourceWritten))
{
}

PreparedCopy::PreparedCopy(PreparedCopy&&) noexcept = default;
PreparedCopy& PreparedCopy::operator=(PreparedCopy&&) noexcept = default;
PreparedCopy::~PreparedCopy() = default;

QString PreparedCopy::targetFile() const
{
    return m_out->target();
}

QString PreparedCopy::publish(const QString& keepAs)
{
    if (!keepAs.isEmpty())
        removeLeftSecondNames(m_out->target());
    return m_out->publish(keepAs);
}

PreparedCopy prepareCopy(const QString& source, const QString& target, CopyRoute route)
{
    QFile in(source);
    // Read from the open file, so that it is the time of the bytes copied.
    const QDateTime written = openForCopy(in, source);

    // Replacing used to mean deleting the old file first: where that is
    // refused for a read-only file, a read-only target stops the copy.
    auto out = std::make_unique<AtomicFileWriter>(
        target, target, errors::unableToWriteToFile(target), kReplaceAsDeleted);
    // As the system's own copy does: an unchanged interior copied again is
    // then as old as its source, and the placement's date check sees that.
    out->setLastWriteTime(written);
    out->open();
    const auto prepared = [&] {
        // Windows cannot rename over a file that is still open without
        // delete sharing, and the source may be that very file under
        // another spelling.
        in.close();
        out->prepare();
        return PreparedCopy(std::move(out), written);
    };

    if (route == CopyRoute::Kernel && kernelCopy(in, *out, source) == KernelCopy::Done)
        return prepared();

    const auto buffer = std::make_unique<char[]>(blockSize);
    for (;;) {
        const qint64 n = in.read(buffer.get(), blockSize);
        // A source that opened but cannot be read to its end is a source
        // that could not be read: the message names it, not the target,
        // which is left as it was.
        if (n < 0)
            throw AppError(errors::unableToOpenFile(source));
        if (n == 0)
            break;
        out->write(buffer.get(), n);
    }
    return prepared();
}

QString copyFileReplacing(const QString& source, const QString& target, const KeepOld& keepOld,
                          CopyRoute route)
{
    PreparedCopy copy = prepareCopy(source, target, route);
    const bool keep = keepOld && keepOld(copy.sourceWritten(), copy.targetFile());
    return copy.publish(keep ? setaside::backupName(copy.targetFile(), QDateTime::currentDateTime())
                             : QString());
}
