// The Parts tab's choices, kept between runs in their own INI file in the configuration
// folder, apart from the program's settings file, and read and written as safely as that one.
#pragma once

#include <QString>

#include "partssettingsfile.h"

// ConfigFolder + "reactonomix-parts.ini".
QString PartsSettingsPath();

// The file's choices; the defaults for a missing file. A path that is no regular file (a pipe,
// a device, a folder, a link to one of them) or a file longer than kMaxPartsSettingsFileBytes
// is not read (never waited on) and gives the defaults with `readable` false.
PartsSettings LoadPartsSettings(const QString& path, bool* readable = nullptr);

// Writes the file whole or not at all, keeping the entries it holds for others. Refuses a path
// that exists and is no regular file. False when the file could not be written; the old file
// then stays as it was.
bool SavePartsSettings(const QString& path, const PartsSettings& settings);
