#include "partssettings.h"

#include <QSettings>
#include <cmath>

#include "commonproc.h"

namespace {

// A number from the file, or the fallback when it is missing, not a number or out of range.
double number(const QSettings& ini, const QString& key, double fallback, double low, double high) {
    bool ok = false;
    const double v = ini.value(key).toString().toDouble(&ok);
    return ok && std::isfinite(v) && v >= low && v <= high ? v : fallback;
}

eseries::Series series(const QSettings& ini, const QString& key, eseries::Series fallback) {
    return eseries::seriesFromName(ini.value(key).toString()).value_or(fallback);
}

}  // namespace

QString PartsSettingsPath() {
    return commonproc::ConfigFolder + QStringLiteral("reactonomix-parts.ini");
}

PartsSettings LoadPartsSettings(const QString& path) {
    const PartsSettings d;
    PartsSettings s;
    const QSettings ini(path, QSettings::IniFormat);
    s.capacitorSeries = series(ini, "Capacitors/Series", d.capacitorSeries);
    s.capacitorTolerance = number(ini, "Capacitors/Tolerance", d.capacitorTolerance, 0, 50);
    s.inductorSeries = series(ini, "Inductors/Series", d.inductorSeries);
    s.inductorTolerance = number(ini, "Inductors/Tolerance", d.inductorTolerance, 0, 50);
    s.power = number(ini, "Power/Watts", d.power, 1e-6, 1e6);
    s.onCore = ini.value("Coil/OnCore", d.onCore).toBool();
    s.formerDiameter = number(ini, "Coil/FormerDiameter", d.formerDiameter, 1e-3, 1e4);
    s.wireDiameter = number(ini, "Coil/WireDiameter", d.wireDiameter, 1e-3, 1e3);
    s.al = number(ini, "Coil/AL", d.al, 1e-3, 1e7);
    return s;
}

bool SavePartsSettings(const QString& path, const PartsSettings& s) {
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue("Capacitors/Series", eseries::seriesName(s.capacitorSeries));
    ini.setValue("Capacitors/Tolerance", QString::number(s.capacitorTolerance, 'g', 12));
    ini.setValue("Inductors/Series", eseries::seriesName(s.inductorSeries));
    ini.setValue("Inductors/Tolerance", QString::number(s.inductorTolerance, 'g', 12));
    ini.setValue("Power/Watts", QString::number(s.power, 'g', 12));
    ini.setValue("Coil/OnCore", s.onCore);
    ini.setValue("Coil/FormerDiameter", QString::number(s.formerDiameter, 'g', 12));
    ini.setValue("Coil/WireDiameter", QString::number(s.wireDiameter, 'g', 12));
    ini.setValue("Coil/AL", QString::number(s.al, 'g', 12));
    ini.sync();
    return ini.status() == QSettings::NoError;
}
