#include "filecopy.h"

#include "core/apperror.h"
#include "core/atomicfile.h"

#include <QFile>
#include <memory>

namespace
{

// One buffer of this size is reused for the whole copy, so memory stays the
// same whatever the size of the file.
constexpr qint64 blockSize = qint64(1) << 20;

#ifdef Q_OS_WIN
// Replacing used to mean deleting the old file first, which Windows refuses
// for a read-only file; so a read-only target stops the copy there.
constexpr auto existingTarget = AtomicFileWriter::Existing::Rewrite;
#else
// Deleting a read-only file is allowed here, so such a target is replaced
// like any other, by a new file with ordinary permissions.
constexpr auto existingTarget = AtomicFileWriter::Existing::Recreate;
#endif

} // namespace

void copyFileReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw AppError(errors::unableToOpenFile(source));

    AtomicFileWriter out(target, target, errors::unableToWriteToFile(target), existingTarget);
    out.open();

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
        out.write(buffer.get(), n);
    }
    // Windows cannot rename over a file that is still open without delete
    // sharing, and the source may be that very file under another spelling.
    in.close();
    out.commit();
}
