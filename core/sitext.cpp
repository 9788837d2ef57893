#include "sitext.h"

#include <algorithm>
#include <cmath>

namespace sitext {
namespace {

constexpr QChar kMinus(0x2212);

// Drops the zeros after a point, and the point when nothing follows it.
void trimZeros(QString& text) {
    if (!text.contains(u'.')) return;
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
}

// The finished digits: the point as asked, a true minus, no negative zero.
QString finish(QString text, QChar point) {
    bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    if (negative &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'.'; }))
        negative = false;
    text.replace(u'.', point);
    return negative ? kMinus + text : text;
}

// Decimals after the point that give `digits` significant digits to a magnitude `m` > 0.
int decimalsFor(double m, int digits) {
    return std::max(0, digits - 1 - int(std::floor(std::log10(m))));
}

}  // namespace

QString withPrefix(double value, const QString& unit, int digits, bool keepZeros, QChar point) {
    if (!std::isfinite(value)) return QStringLiteral("?");
    static const char16_t* const kPrefixes[] = {u"f", u"p", u"n", u"µ", u"m",
                                                u"",  u"k", u"M", u"G", u"T"};
    constexpr int kUnity = 5, kLast = 9;
    digits = std::max(digits, 1);
    if (value == 0) {
        const QString zero =
            keepZeros && digits > 1 ? QStringLiteral("0.") + QString(digits - 1, u'0') : "0";
        return finish(zero, point) + (unit.isEmpty() ? QString() : QStringLiteral(" ")) + unit;
    }
    int step = std::clamp(kUnity + int(std::floor(std::log10(std::abs(value)) / 3)), 0, kLast);
    double m = value / std::pow(1000.0, step - kUnity);
    // Rounded first: rounding may carry into the next prefix (999.96 kHz at four digits is
    // 1.000 MHz), and the digits after the point are then the new prefix's.
    const double scale = std::pow(10.0, decimalsFor(std::abs(m), digits));
    m = std::round(m * scale) / scale;
    if (std::abs(m) >= 1000 && step < kLast) {
        m /= 1000;
        ++step;
    }
    QString text = QString::number(m, 'f', decimalsFor(std::abs(m), digits));
    if (!keepZeros) trimZeros(text);
    const QString prefix = QString::fromUtf16(kPrefixes[step]);
    const bool spaced = !unit.isEmpty() || !prefix.isEmpty();
    return finish(text, point) + (spaced ? QStringLiteral(" ") : QString()) + prefix + unit;
}

QString frequency(double hz, int digits, bool keepZeros, QChar point) {
    return withPrefix(hz, QStringLiteral("Hz"), digits, keepZeros, point);
}

QString decibels(double db, int decimals, QChar point) {
    if (!std::isfinite(db)) return QStringLiteral("? dB");
    return finish(QString::number(db, 'f', std::max(decimals, 0)), point) + QStringLiteral(" dB");
}

QString plain(double value, int digits, QChar point) {
    if (!std::isfinite(value)) return QStringLiteral("?");
    if (value == 0) return QStringLiteral("0");
    // Rounded to its significant digits first, so 6999.9999999 reads 7000.
    const double magnitude = std::abs(value);
    const int decimals = decimalsFor(magnitude, std::max(digits, 1));
    QString text = QString::number(value, 'f', std::min(decimals, 20));
    trimZeros(text);
    return finish(text, point);
}

}  // namespace sitext
