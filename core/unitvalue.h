#pragma once

#include <QString>
#include <optional>

// A typed value with its unit and SI prefix ("2k", "2kohm", "2kΩ", "7.1MHz", "470 pF"),
// converted to the unit a module takes its value in. A bare number keeps meaning that unit, as
// the worksheet reads it.
namespace unitvalue {

enum class Error {
    None,
    BadNumber,    // the number in front of the unit does not read by the worksheet's grammar
    UnknownUnit,  // neither a prefix nor a unit this program knows
    WrongKind,    // a unit of another quantity (hertz for an impedance), or one for a plain number
};

struct Reading {
    std::optional<double> value;  // in `moduleUnit`; none on an error
    Error error = Error::None;
};

// Reads `text` for a value the module takes in `moduleUnit` (its sign: "kΩ", "MHz", "pF", " "
// for a plain number). After the number may follow, with or without a blank, an SI prefix
// (f p n u µ m k K M G) and a unit of the same quantity: Ω / ohm / ohms, Hz, F, H. A prefix
// alone counts as one of the module's quantity. A plain number takes no unit and no prefix.
Reading read(const QString& text, const QString& moduleUnit);

// The quantity the module's unit measures, in words for a message ("a frequency").
QString quantityName(const QString& moduleUnit);

}  // namespace unitvalue
