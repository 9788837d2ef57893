/*
 * Reads the Parts tab's choices from INI bytes and writes them back. ParsePartsSettings reads each
 * key through small helpers that fall back to a default-constructed PartsSettings when text is
 * missing or unusable, then reads each module's coil section. FormatPartsSettings parses the
 * existing bytes, sets every choice's key, and rewrites a module's section only when its coil
 * differs from what those same bytes parse to, so all other text survives. coilSettingsOf gives a
 * module's stored coil, or its default.
 */
#include "partssettingsfile.h"

#include <algorithm>
#include <cmath>

#include "inifile.h"
#include "modulelist.h"

namespace {

// The file's sections and keys, as QSettings wrote them before.
const QString kCapacitors = QStringLiteral("Capacitors");
const QString kInductors = QStringLiteral("Inductors");
const QString kPower = QStringLiteral("Power");
const QString kCoil = QStringLiteral("Coil");

// A value outside the range gives the fallback rather than being clamped. With kToleranceRange (1
// decimal), "5.26" becomes round(52.6) / 10 = 5.3. The clamp after rounding keeps a value just
// inside an end from being rounded past it.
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
    // A name that eseries does not recognise also gives the fallback.
    return text ? eseries::seriesFromName(*text).value_or(fallback) : fallback;
}

bool flag(const ini::Document& file, const QString& section, const QString& key, bool fallback) {
    const std::optional<QString> text = file.value(section, key);
    // A missing key compares unequal to both texts, as does any other spelling such as "True", so
    // both of those give the fallback.
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

QString numberText(double v) {
    // Twelve significant digits hold every in-range value at its control's decimals; 999999.999 W
    // needs nine, so the written text parses back to the same number.
    return QString::number(v, 'g', 12);
}

}  // namespace

PartsSettings ParsePartsSettings(const QByteArray& bytes) {
    const ini::Document file = ini::Document::parse(bytes);
    // Each field's in-class initialiser is the fallback for its key.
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
    // Only the exact text "wind" sets this; "buy", a missing key or any other text leaves it
    // false.
    s.windInductors = file.value(kInductors, "Supply") == QLatin1String("wind");
    s.dcVolts = number(file, kCapacitors, "DCVolts", d.dcVolts, kDcVoltsRange);
    s.coilLossInResponse = flag(file, kCoil, "InResponse", d.coilLossInResponse);
    s.snapAndRetune = flag(file, kInductors, "Retune", d.snapAndRetune);
    for (std::size_t m = 0; m < std::size(commonproc::kModuleList); ++m) {
        const auto index = ModuleIndex(m);
        const QString group = parts::coilSettingsGroup(index);
        // Sections are checked in file order. If two sections share the group's name and both hold
        // a coil key, the later one wins.
        for (const ini::Section& section : file.sections()) {
            if (section.name != group) continue;
            // The section may hold another version's choices for the module: only a section
            // with a coil's key says how its coils are wound.
            QMap<QString, QString> entries;
            for (const ini::Entry& e : section.entries) entries.insert(e.key, e.value);
            // Only the key names are used here, taken from the entries a default CoilSettings
            // would write.
            const auto keys = parts::coilSettingsEntries(parts::CoilSettings{});
            if (std::none_of(keys.begin(), keys.end(),
                             [&](const auto& key) { return entries.contains(key.first); }))
                continue;
            // Entries are applied over the module's own default, not over an empty CoilSettings.
            s.coils[index] = parts::coilSettingsFrom(entries, parts::defaultCoilSettings(index));
        }
    }
    return s;
}

QByteArray FormatPartsSettings(const PartsSettings& s, const QByteArray& existing) {
    // Empty bytes give an empty document, to which every key below is added.
    ini::Document file = ini::Document::parse(existing);
    file.setValue(kCapacitors, "Series", eseries::seriesName(s.capacitorSeries));
    file.setValue(kCapacitors, "Tolerance", numberText(s.capacitorTolerance));
    file.setValue(kInductors, "Series", eseries::seriesName(s.inductorSeries));
    file.setValue(kInductors, "Tolerance", numberText(s.inductorTolerance));
    file.setValue(kPower, "Watts", numberText(s.power));
    // Flags are written only as "true" or "false", the two texts flag() accepts back.
    file.setValue(kCoil, "OnCore", s.onCore ? "true" : "false");
    file.setValue(kCoil, "FormerDiameter", numberText(s.formerDiameter));
    file.setValue(kCoil, "WireDiameter", numberText(s.wireDiameter));
    file.setValue(kCoil, "AL", numberText(s.al));
    file.setValue(kInductors, "Supply", s.windInductors ? "wind" : "buy");
    file.setValue(kCapacitors, "DCVolts", numberText(s.dcVolts));
    file.setValue(kCoil, "InResponse", s.coilLossInResponse ? "true" : "false");
    file.setValue(kInductors, "Retune", s.snapAndRetune ? "true" : "false");
    // A module's section is rewritten only when its coil changed: one that reads as the same
    // coil keeps its text (and whatever else it holds) as it was.
    const PartsSettings before = ParsePartsSettings(existing);
    for (const auto& [module, coil] : s.coils) {
        // A coil equal to its default but with no section before still gets written, because the
        // contains check fails. Without it, the coil would vanish from the next read.
        if (coilSettingsOf(before, module) == coil && before.coils.contains(module)) continue;
        for (const auto& [key, value] : parts::coilSettingsEntries(coil))
            file.setValue(parts::coilSettingsGroup(module), key, value);
    }
    return file.format();
}

parts::CoilSettings coilSettingsOf(const PartsSettings& settings, ModuleIndex module) {
    const auto own = settings.coils.find(module);
    // A module without its own entry winds with its default.
    return own != settings.coils.end() ? own->second : parts::defaultCoilSettings(module);
}
