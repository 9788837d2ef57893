#pragma once

#include <QString>
#include <QStringList>

// The few operating-system services the program needs, in one place.
namespace platform {

// The current user's home (profile) folder, without a separator at the end.
QString HomeFolder();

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
