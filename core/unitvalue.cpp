#include "unitvalue.h"

#include <array>
#include <cmath>

#include "worksheetrules.h"

namespace unitvalue {

namespace {

enum class Quantity { Plain, Resistance, Frequency, Capacitance, Inductance };

struct Name {
    const char16_t* text;
    Quantity quantity;
    bool anyCase;  // "ohm", "Hz": written in any letter case without changing their meaning
};

// The unit names, longest first so that "ohms" is not read as "ohm" and a prefix "s".
constexpr std::array<Name, 7> kNames{{
    {u"ohms", Quantity::Resistance, true},
    {u"ohm", Quantity::Resistance, true},
    {u"Hz", Quantity::Frequency, true},
    {u"\u03a9", Quantity::Resistance, false},  // Greek capital omega
    {u"\u2126", Quantity::Resistance, false},  // the ohm sign
    {u"F", Quantity::Capacitance, false},
    {u"H", Quantity::Inductance, false},
}};

// A prefix and its power of ten. Letter case matters: "m" is milli, "M" mega. "K" is taken as
// kilo too: "2K" for 2 kΩ is common and means nothing else here.
std::optional<int> prefixPower(QStringView prefix) {
    if (prefix.isEmpty()) return 0;
    if (prefix.size() != 1) return std::nullopt;
    switch (prefix.front().unicode()) {
        case u'f':
            return -15;
        case u'p':
            return -12;
        case u'n':
            return -9;
        case u'u':
        case u'\u00b5':  // micro sign
        case u'\u03bc':  // Greek small mu
            return -6;
        case u'm':
            return -3;
        case u'k':
        case u'K':
            return 3;
        case u'M':
            return 6;
        case u'G':
            return 9;
        default:
            return std::nullopt;
    }
}

// The module's unit: its quantity and its power of ten against the SI unit.
struct ModuleUnit {
    Quantity quantity = Quantity::Plain;
    int power = 0;
};

std::optional<ModuleUnit> moduleUnitOf(const QString& sign) {
    const QString s = sign.trimmed();
    if (s.isEmpty()) return ModuleUnit{};
    for (const Name& name : kNames) {
        const QString n = QString::fromUtf16(name.text);
        if (!s.endsWith(n)) continue;
        const std::optional<int> power = prefixPower(QStringView(s).chopped(n.size()));
        if (!power) return std::nullopt;
        return ModuleUnit{name.quantity, *power};
    }
    return std::nullopt;
}

// The quantity and power of ten a suffix names, given the quantity the module expects (a bare
// prefix takes that one). Nothing when the suffix is no prefix-and-unit at all.
std::optional<ModuleUnit> suffixUnit(QStringView suffix, Quantity expected) {
    for (const Name& name : kNames) {
        const QString n = QString::fromUtf16(name.text);
        if (suffix.size() < n.size()) continue;
        const QStringView tail = suffix.right(n.size());
        const bool same = name.anyCase ? tail.compare(n, Qt::CaseInsensitive) == 0 : tail == n;
        if (!same) continue;
        const std::optional<int> power = prefixPower(suffix.chopped(n.size()));
        if (power) return ModuleUnit{name.quantity, *power};
    }
    const std::optional<int> power = prefixPower(suffix);
    if (power) return ModuleUnit{expected, *power};
    return std::nullopt;
}

bool unitLetter(QChar c) {
    return c.isLetter();  // covers µ, μ, Ω and the ohm sign
}

// number × 10^power without the rounding a multiplication by 1e-3 brings: powers of ten are
// exact doubles, so dividing by one is correctly rounded ("300" Hz in kHz is exactly 0.3).
double scaled(double number, int power) {
    const double ten = std::pow(10.0, std::abs(power));
    return power >= 0 ? number * ten : number / ten;
}

}  // namespace

Reading read(const QString& text, const QString& moduleUnit) {
    qsizetype end = text.size();
    while (end > 0 && unitLetter(text[end - 1])) --end;
    // An exponent's "e" belongs to the number ("2e3"), never to a unit.
    if (end == text.size()) {
        const std::optional<double> number = parseValue(text);
        return number ? Reading{number, Error::None} : Reading{std::nullopt, Error::BadNumber};
    }
    const QStringView suffix = QStringView(text).mid(end);
    QStringView numberText = QStringView(text).left(end);
    while (!numberText.isEmpty() && (numberText.back() == u' ' || numberText.back() == u'\t'))
        numberText.chop(1);
    const std::optional<double> number =
        numberText.isEmpty() ? std::nullopt : parseValue(numberText.toString());
    if (!number) return {std::nullopt, Error::BadNumber};

    const std::optional<ModuleUnit> module = moduleUnitOf(moduleUnit);
    if (!module || module->quantity == Quantity::Plain) return {std::nullopt, Error::WrongKind};
    const std::optional<ModuleUnit> given = suffixUnit(suffix, module->quantity);
    if (!given) return {std::nullopt, Error::UnknownUnit};
    if (given->quantity != module->quantity) return {std::nullopt, Error::WrongKind};
    const double value = scaled(*number, given->power - module->power);
    if (!std::isfinite(value)) return {std::nullopt, Error::BadNumber};
    return {value, Error::None};
}

QString quantityName(const QString& moduleUnit) {
    const std::optional<ModuleUnit> unit = moduleUnitOf(moduleUnit);
    switch (unit ? unit->quantity : Quantity::Plain) {
        case Quantity::Resistance:
            return QStringLiteral("an impedance");
        case Quantity::Frequency:
            return QStringLiteral("a frequency");
        case Quantity::Capacitance:
            return QStringLiteral("a capacitance");
        case Quantity::Inductance:
            return QStringLiteral("an inductance");
        case Quantity::Plain:
            break;
    }
    return QStringLiteral("a plain number");
}

}  // namespace unitvalue
