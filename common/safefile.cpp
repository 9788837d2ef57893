#include "safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform.h"

namespace safefile {

Result WriteWhole(const QString& path, const QByteArray& bytes) {
    // QFileInfo follows links: a link to a regular file is that file; a dangling link or a
    // link to a device, pipe or folder is not replaced by a regular file of ours.
    const QFileInfo target(path);
    if (target.isSymLink() && !target.exists())
        return {false, QStringLiteral("the link leads nowhere")};
    if (target.exists() && !target.isFile()) return {false, QStringLiteral("not a regular file")};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    // A short write (disk full, file-size limit) must stop the commit. commit() alone is not
    // enough: it flushes, and a flush that fails late still lets the rename through, putting a
    // cut copy in place of the old file. So flush and check before committing.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {true, QString()};
}

ReadResult ReadBounded(const QString& path, qint64 maxBytes) {
    ReadResult result;
    QFile file;
    if (!platform::OpenRegularFile(file, path)) {
        result.reason = QStringLiteral("not a readable regular file");
        return result;
    }
    // One byte more than allowed tells a file at the bound from a longer one.
    while (result.bytes.size() <= maxBytes) {
        const QByteArray part = file.read(maxBytes + 1 - result.bytes.size());
        if (part.isEmpty()) break;
        result.bytes += part;
    }
    if (file.error() != QFileDevice::NoError) {
        result.reason = file.errorString();
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > maxBytes) {
        result.reason = QStringLiteral("longer than %1 bytes").arg(maxBytes);
        result.bytes.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace safefile
