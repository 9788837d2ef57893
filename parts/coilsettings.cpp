#include "coilsettings.h"

#include <QLocale>
#include <cmath>

namespace parts {
namespace {

// Longer entries are no value a user typed: refused before they are parsed.
constexpr int kLongestEntry = 32;
// Lengths are sane between a hundredth of a millimetre and ten metres.
constexpr double kShortestMm = 0.01, kLongestMm = 10000;
constexpr double kLargestAl = 1e6;
constexpr double kThickestWireMm = 20;

QString formName(CoilForm form) {
    switch (form) {
        case CoilForm::SingleLayer:
            return QStringLiteral("single");
        case CoilForm::MultiLayer:
            return QStringLiteral("multi");
        case CoilForm::Core:
            return QStringLiteral("core");
    }
    return {};
}

QString number(double v) {
    return QString::number(v, 'g', 10);  // always "." whatever the locale
}

std::optional<double> readNumber(const QMap<QString, QString>& entries, const QString& key) {
    const auto it = entries.find(key);
    if (it == entries.end() || it->size() > kLongestEntry) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(it->trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A length in range, or (where allowed) 0 for "none".
std::optional<double> readLength(const QMap<QString, QString>& entries, const QString& key,
                                 bool zeroAllowed) {
    const auto v = readNumber(entries, key);
    if (!v) return std::nullopt;
    if (*v == 0 && zeroAllowed) return 0.0;
    if (*v < kShortestMm || *v > kLongestMm) return std::nullopt;
    return v;
}

std::optional<QString> readText(const QMap<QString, QString>& entries, const QString& key) {
    const auto it = entries.find(key);
    if (it == entries.end() || it->size() > kLongestEntry) return std::nullopt;
    return it->trimmed();
}

bool crossover(ModuleIndex index) {
    return index >= 2 && index <= 7;
}

}  // namespace

CoilSettings defaultCoilSettings(ModuleIndex index) {
    CoilSettings s;
    if (crossover(index)) {
        s.form = CoilForm::MultiLayer;
        s.formerMm = 20;
        s.bobbinMm = 20;
        s.gauge = wire::Gauge::Awg;
        s.wireSize = 18;
    } else if (index >= 8) {
        s.form = CoilForm::MultiLayer;
        s.formerMm = 20;
        s.bobbinMm = 20;
        s.wireSize = 0.5;
    }
    return s;
}

QString coilSettingsGroup(ModuleIndex index) {
    return QStringLiteral("module_%1").arg(int(index) + 1, 2, 10, QLatin1Char('0'));
}

QList<std::pair<QString, QString>> coilSettingsEntries(const CoilSettings& s) {
    return {
        {"form", formName(s.form)},
        {"former_mm", number(s.formerMm)},
        {"gauge", wire::gaugeName(s.gauge)},
        {"wire", number(s.wireSize)},
        {"enamel", wire::enamelName(s.enamel)},
        {"pitch_mm", number(s.pitchMm)},
        {"bobbin_mm", number(s.bobbinMm)},
        {"flange_mm", number(s.flangeMm)},
        {"core", s.core},
        {"al", number(s.al)},
        {"al_unit", toroid::alUnitName(s.alUnit)},
    };
}

CoilSettings coilSettingsFrom(const QMap<QString, QString>& entries, const CoilSettings& fallback) {
    CoilSettings s = fallback;
    if (const auto form = readText(entries, "form"))
        for (CoilForm f : {CoilForm::SingleLayer, CoilForm::MultiLayer, CoilForm::Core})
            if (formName(f) == *form) s.form = f;
    if (const auto v = readLength(entries, "former_mm", false)) s.formerMm = *v;
    // The gauge and the wire size stand or fall together: 18 is AWG 18, never 18 mm.
    const auto gaugeText = readText(entries, "gauge");
    const auto size = readNumber(entries, "wire");
    if (gaugeText && size) {
        if (const auto gauge = wire::gaugeFromName(*gaugeText)) {
            const bool metric = *gauge == wire::Gauge::Metric;
            if (wire::wireOf(*gauge, *size, wire::Enamel::Bare) &&
                (!metric || (*size >= kShortestMm && *size <= kThickestWireMm))) {
                s.gauge = *gauge;
                s.wireSize = *size;
            }
        }
    }
    if (const auto text = readText(entries, "enamel"))
        if (const auto e = wire::enamelFromName(*text)) s.enamel = *e;
    if (const auto v = readLength(entries, "pitch_mm", true)) s.pitchMm = *v;
    if (const auto v = readLength(entries, "bobbin_mm", false)) s.bobbinMm = *v;
    if (const auto v = readLength(entries, "flange_mm", true)) s.flangeMm = *v;
    if (const auto text = readText(entries, "core")) {
        if (text->isEmpty())
            s.core.clear();
        else if (const toroid::Core* c = toroid::coreNamed(*text))
            s.core = QString::fromLatin1(c->designation);
    }
    if (const auto v = readNumber(entries, "al"); v && *v > 0 && *v <= kLargestAl) s.al = *v;
    if (const auto text = readText(entries, "al_unit"))
        if (const auto u = toroid::alUnitFromName(*text)) s.alUnit = *u;
    return s;
}

QStringList refusedCoilEntries(const QList<std::pair<QString, QString>>& entries) {
    // Two starting points that differ in every entry: an entry that is taken changes at least
    // one of them; one that is refused changes neither.
    const CoilSettings a;
    CoilSettings b;
    b.form = CoilForm::Core;
    b.formerMm = 77;
    b.gauge = wire::Gauge::Swg;
    b.wireSize = 30;
    b.enamel = wire::Enamel::Bare;
    b.pitchMm = 3;
    b.bobbinMm = 55;
    b.flangeMm = 99;
    b.core = QStringLiteral("T-50-2");
    b.al = 7;
    b.alUnit = toroid::AlUnit::MicrohenryPer100Turns;
    QStringList refused;
    QString gauge;
    for (const auto& [key, value] : entries) {
        QMap<QString, QString> one{{key, value}};
        if (key == QLatin1String("gauge")) {
            gauge = value;  // taken or refused with its wire
            continue;
        }
        if (key == QLatin1String("wire") && !gauge.isEmpty()) one.insert("gauge", gauge);
        if (coilSettingsFrom(one, a) == a && coilSettingsFrom(one, b) == b &&
            !refused.contains(key))
            refused << key;
    }
    return refused;
}

std::optional<wire::Wire> wireOf(const CoilSettings& s) {
    return wire::wireOf(s.gauge, s.wireSize, s.enamel);
}

double alNanohenry(const CoilSettings& s) {
    if (const toroid::Core* c = toroid::coreNamed(s.core)) return c->alNanohenry();
    return toroid::toNanohenry(s.al, s.alUnit);
}

coil::Result designCoil(const CoilSettings& s, double microhenry, const coil::Frequencies& f) {
    const std::optional<wire::Wire> w = wireOf(s);
    switch (s.form) {
        case CoilForm::SingleLayer:
            return w ? coil::singleLayer(microhenry, s.formerMm, *w, s.pitchMm, f) : coil::Result{};
        case CoilForm::MultiLayer:
            return w ? coil::multiLayer(microhenry, s.formerMm, s.bobbinMm, *w, s.flangeMm, f)
                     : coil::Result{};
        case CoilForm::Core:
            return coil::onCore(microhenry, alNanohenry(s), toroid::coreNamed(s.core), w, f);
    }
    return {};
}

}  // namespace parts
