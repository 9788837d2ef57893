#pragma once

#include <QChar>
#include <QString>

// Numbers as engineers write them: an SI prefix and a few significant digits ("10.47 MHz",
// "7.000 MHz", "47.0 nF"), levels in dB with a true minus sign ("−3.01 dB"), and the plain
// digits an axis tick wants ("7000", "0.5"). Used by every text the Response tab, its readout,
// markers and notes, the design check and the parts' ratings show.
namespace sitext {

// `value` with the prefix from f (1e-15) to T (1e12) that leaves one to three integer digits,
// rounded to `digits` significant digits (at least 1). With `keepZeros` the trailing zeros of
// those digits stay ("7.000 MHz"); without, they and a bare point go ("7 MHz"). A value past
// the prefixes keeps the nearest one ("0.001 fF", "5000 T…"); zero is "0 <unit>"; NaN or an
// infinity is "?". A negative value starts with U+2212. `point` is the decimal separator.
QString withPrefix(double value, const QString& unit, int digits = 4, bool keepZeros = true,
                   QChar point = u'.');

// A frequency in hertz: withPrefix(hz, "Hz", digits, keepZeros, point).
QString frequency(double hz, int digits = 4, bool keepZeros = true, QChar point = u'.');

// A level: `decimals` decimals, U+2212 for a negative, never "−0.00"; "dB" after a space.
QString decibels(double db, int decimals = 2, QChar point = u'.');

// A tick label: the value's digits with no exponent and no grouping, at most `digits`
// significant ones, trailing zeros after the point dropped ("7000", "7.25", "0.0005").
QString plain(double value, int digits = 6, QChar point = u'.');

}  // namespace sitext
