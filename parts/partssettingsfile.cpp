#include "partssettingsfile.h"

#include <algorithm>
#include <cmath>

#include "inifile.h"

namespace {

// The file's sections and keys, as QSettings wrote them before.
const QString kCapacitors = QStringLiteral("Capacitors");
const QString kInductors = QStringLiteral("Inductors");
const QString kPower = QStringLiteral("Power");
const QString kCoil = QStringLiteral("Coil");

double number(const ini::Document& file, const QString& section, const QString& key,
              double fallback, const NumberRange& range) {
    const std::optional<QString> text = file.value(section, key);
    if (!text) return fallback;
    bool ok = false;
    const double v = text->toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < range.low || v > range.high) return fallback;
    // As the control rounds what it is given; the range's ends lie on its steps.
    const double steps = std::pow(10.0, range.decimals);
    return std::clamp(std::round(v * steps) / steps, range.low, range.high);
}

eseries::Series series(const ini::Document& file, const QString& section,
                       eseries::Series fallback) {
    const std::optional<QString> text = file.value(section, QStringLiteral("Series"));
    return text ? eseries::seriesFromName(*text).value_or(fallback) : fallback;
}

bool flag(const ini::Document& file, const QString& section, const QString& key, bool fallback) {
    const std::optional<QString> text = file.value(section, key);
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

QString numberText(double v) {
    return QString::number(v, 'g', 12);
}

}  // namespace

PartsSettings ParsePartsSettings(const QByteArray& bytes) {
    const ini::Document file = ini::Document::parse(bytes);
    const PartsSettings d;
    PartsSettings s;
    s.capacitorSeries = series(file, kCapacitors, d.capacitorSeries);
    s.capacitorTolerance =
        number(file, kCapacitors, "Tolerance", d.capacitorTolerance, kToleranceRange);
    s.inductorSeries = series(file, kInductors, d.inductorSeries);
    s.inductorTolerance =
        number(file, kInductors, "Tolerance", d.inductorTolerance, kToleranceRange);
    s.power = number(file, kPower, "Watts", d.power, kPowerRange);
    s.onCore = flag(file, kCoil, "OnCore", d.onCore);
    s.formerDiameter = number(file, kCoil, "FormerDiameter", d.formerDiameter, kFormerRange);
    s.wireDiameter = number(file, kCoil, "WireDiameter", d.wireDiameter, kWireRange);
    s.al = number(file, kCoil, "AL", d.al, kAlRange);
    return s;
}

QByteArray FormatPartsSettings(const PartsSettings& s, const QByteArray& existing) {
    ini::Document file = ini::Document::parse(existing);
    file.setValue(kCapacitors, "Series", eseries::seriesName(s.capacitorSeries));
    file.setValue(kCapacitors, "Tolerance", numberText(s.capacitorTolerance));
    file.setValue(kInductors, "Series", eseries::seriesName(s.inductorSeries));
    file.setValue(kInductors, "Tolerance", numberText(s.inductorTolerance));
    file.setValue(kPower, "Watts", numberText(s.power));
    file.setValue(kCoil, "OnCore", s.onCore ? "true" : "false");
    file.setValue(kCoil, "FormerDiameter", numberText(s.formerDiameter));
    file.setValue(kCoil, "WireDiameter", numberText(s.wireDiameter));
    file.setValue(kCoil, "AL", numberText(s.al));
    return file.format();
}
