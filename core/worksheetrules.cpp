#include "worksheetrules.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "textlimit.h"

QString DescriptorField(const QString& descriptor, int field) {
    // Split as bytes: "|" never occurs inside a UTF-8 multi-byte character.
    const QByteArray bytes = descriptor.toUtf8();
    QByteArray parts[3];
    qsizetype start = 0;
    for (int i = 0; i < 3 && start <= bytes.size(); ++i) {
        qsizetype bar = bytes.indexOf('|', start);
        if (bar < 0) bar = bytes.size();
        parts[i] = bytes.mid(start, bar - start);
        start = bar + 1;
    }
    switch (field) {
        case SymbolField:
            return QString::fromUtf8(parts[0]);
        case UnitField:
            return QString::fromUtf8(parts[1]);
        case DescriptionField:
            return QString::fromUtf8(parts[2]);
        case NameAndUnitField:
            return QString::fromUtf8(parts[0] + " [" + parts[1] + "]");
        default:
            return {};
    }
}

QString formatValue(double value) {
    // 'f' with three decimals rounds the exact binary value correctly and never groups digits.
    QString text = QString::number(value, 'f', 3);
    if (!text.contains(QLatin1Char('.'))) return text;  // inf or nan: nothing to trim
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = negative ? text.mid(1) : text;
    if (digits.startsWith(QLatin1String("0"))) digits.remove(0, 1);  // "0.5" -> ".5", "0" -> ""
    if (digits.isEmpty()) return {};
    digits.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return negative ? QLatin1Char('-') + digits : digits;
}

std::optional<double> parseValue(const QString& typed) {
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text.truncate(kMaxTextLength);
    if (text.isEmpty()) return 0.0;
    static const QRegularExpression grammar(QStringLiteral(
        "\\A[ \\t]*([+-]?)([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE]([+-]?[0-9]+))?\\z"));
    const QRegularExpressionMatch match = grammar.match(text);
    if (!match.hasMatch()) return std::nullopt;

    const bool negative = match.captured(1) == QLatin1String("-");
    const QByteArray mantissa = match.captured(2).toLatin1();
    const QByteArray exponent = match.captured(3).toLatin1();
    const QByteArray number = mantissa + (exponent.isEmpty() ? QByteArray() : "e" + exponent);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (end != number.constData() + number.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Either too large (refused) or too small (zero): the order of magnitude tells which.
        double m = 0.0;
        std::from_chars(mantissa.constData(), mantissa.constData() + mantissa.size(), m);
        const double magnitude = std::log10(m) + exponent.toDouble();
        if (magnitude > 0) return std::nullopt;
        value = 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool readsBackAsShown(double value) {
    const QString shown = formatValue(value);
    if (shown.isEmpty()) return true;
    const std::optional<double> back = parseValue(shown);
    return back && formatValue(*back) == shown;
}

QStringList sortedNames(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

int moduleIndexOf(const QString& name, const QString* names, int count) {
    for (int i = 0; i < count; ++i)
        if (names[i] == name) return i;
    return count - 1;
}

QString drawingFileName(int moduleIndex) {
    return QStringLiteral("module_%1.png").arg(moduleIndex + 1, 2, 10, QLatin1Char('0'));
}

QStringList dialogFilters(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty()) continue;
        // The label usually names its pattern already; say it once, in the dialog's form.
        const QString named = QStringLiteral("(%1)").arg(pattern);
        if (label.endsWith(named)) label = label.chopped(named.size()).trimmed();
        const QString qtPattern = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
        filters << QStringLiteral("%1 (%2)").arg(label, qtPattern);
    }
    return filters;
}
