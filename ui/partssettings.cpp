#include "partssettings.h"

#include <QFileInfo>

#include "commonproc.h"
#include "safefile.h"

QString PartsSettingsPath() {
    return commonproc::ConfigFolder + QStringLiteral("reactonomix-parts.ini");
}

PartsSettings LoadPartsSettings(const QString& path, bool* readable) {
    const safefile::ReadResult file = safefile::ReadBounded(path, kMaxPartsSettingsFileBytes);
    // A file that is not there yet is the first run's; anything else that cannot be read is a
    // fault to report (a dangling link included).
    const QFileInfo info(path);
    if (readable) *readable = file.ok || (!info.exists() && !info.isSymLink());
    return file.ok ? ParsePartsSettings(file.bytes) : PartsSettings{};
}

bool SavePartsSettings(const QString& path, const PartsSettings& settings) {
    // What else the file holds is kept; a file that cannot be read adds nothing to keep.
    const safefile::ReadResult old = safefile::ReadBounded(path, kMaxPartsSettingsFileBytes);
    return safefile::WriteWhole(path,
                                FormatPartsSettings(settings, old.ok ? old.bytes : QByteArray()))
        .ok;
}
