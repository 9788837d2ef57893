#pragma once

#include <QString>
#include <QStringList>

class QFile;

// The few operating-system services the program needs, in one place.
namespace platform {

// The current user's home (profile) folder, without a separator at the end. An unset or empty
// HOME falls back to the system's user database, never to the file-system root.
QString HomeFolder();

// Opens `path` for reading into `file` only if it is a regular file (a link to one counts).
// Never waits: a named pipe or a device is refused, not opened. False with `file` closed.
bool OpenRegularFile(QFile& file, const QString& path);

// ISO 639 code of the user's locale language ("hu", "en"); empty for the "C"/"POSIX" locale.
QString UserLocaleLanguage();

// Full real path of the running program file (links resolved), "/"-separated.
QString ProgramFilePath();

// Creates one folder; an existing folder or a failure is no error.
void CreateFolder(const QString& path);

// Starts `program` with `arguments` without a shell and without waiting for it.
// False when it could not be started at all.
bool StartDetached(const QString& program, const QStringList& arguments);

}  // namespace platform
