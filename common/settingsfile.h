#pragma once

#include <QByteArray>

#include "commonproc.h"
#include "textlimit.h"

// The settings file "reactonomix.cfg": a framed header, then one "KEY=value" line per setting.
// 8-bit (Latin-1) text, CR LF line ends. A value that Latin-1 cannot hold is written as UTF-8.
namespace commonproc {

// A real settings file is under 1 KiB; a longer file than this is no settings file and is not
// read at all.
inline constexpr qint64 kMaxSettingsFileBytes = 64 * 1024;

// The whole file as written: six header lines of 80 characters, then WB, MC, LN, OM, H1, H2.
QByteArray FormatSettingsFile(const TUserSettings& settings);

// Reads the file's bytes into `settings`. The three command/language texts start empty; the
// three flags keep their values unless a line sets them. Lines end in CR LF, LF or CR alone; a
// line that is valid UTF-8 is read as UTF-8, any other as Latin-1; a line over 255 characters is
// cut; a line whose first three characters are no key is ignored.
void ParseSettingsFile(const QByteArray& content, TUserSettings& settings);

}  // namespace commonproc
