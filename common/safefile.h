#pragma once

#include <QByteArray>
#include <QString>

// Files the user would hate to lose half of: written whole or not at all, and read only when
// they are regular files of a sane size. Every save of the program goes through WriteWhole.
namespace safefile {

struct Result {
    bool ok = false;
    QString reason;  // why it failed, for logs and tests; the user sees the caller's own text
};

// Writes `bytes` to `path` through a temporary file that replaces the target only when every
// byte is on disk. A target that exists and is not a regular file (or a link to one) is
// refused and left alone: a folder, a device, a pipe, a socket.
Result WriteWhole(const QString& path, const QByteArray& bytes);

struct ReadResult : Result {
    QByteArray bytes;
};

// Reads a regular file of at most `maxBytes` bytes. Anything else (missing, a folder, a pipe,
// a device, a longer file) is refused without waiting on it or reading more than the bound.
ReadResult ReadBounded(const QString& path, qint64 maxBytes);

}  // namespace safefile
