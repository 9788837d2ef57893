#pragma once

#include <QByteArray>

#include "commonproc.h"
#include "textlimit.h"

// The settings file "reactonomix.cfg": a framed header, then one "KEY=value" line per setting.
// 8-bit (Latin-1) text, CR LF line ends.
namespace commonproc {

// The whole file as written: six header lines of 80 characters, then WB, MC, LN, OM, H1, H2.
QByteArray FormatSettingsFile(const TUserSettings& settings);

// Reads the file's bytes into `settings`. The three command/language texts start empty; the
// three flags keep their values unless a line sets them. Lines end in CR LF or LF; a line over
// 255 characters is cut; a line whose first three characters are no key is ignored.
void ParseSettingsFile(const QByteArray& content, TUserSettings& settings);

}  // namespace commonproc
