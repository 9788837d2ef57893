// Measured driver data in the two text formats loudspeaker builders exchange: impedance files
// (.zma: frequency, |Z| in ohms, phase in degrees) and response files (.frd: frequency, SPL in
// dB, phase in degrees). Both come from outside, so the reader is bounded and every refusal
// names the line it met.
#pragma once

#include <QByteArray>
#include <QString>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

namespace drivers {

using Complex = std::complex<double>;

enum class FileKind { Impedance, Response };

// The reader's bounds: a longer file or more data lines are refused, not cut.
constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr std::int64_t kMaxPoints = 500000;

// One file's data, as read: frequencies strictly increasing and positive; `magnitude` is |Z| in
// ohms (impedance) or SPL in dB (response); `phaseDeg` is unwrapped (neighbours differ by at
// most 180°), so interpolation between +179° and −179° passes through 180°.
struct Measured {
    FileKind kind = FileKind::Impedance;
    std::vector<double> hz, magnitude, phaseDeg;
};

enum class ReadError {
    None,
    NotReadable,             // missing, not a regular file, or unreadable
    TooLarge,                // more than kMaxFileBytes
    Binary,                  // a NUL or another control character
    DecimalComma,            // "6,2": a comma inside a number
    TooFewColumns,           // fewer than frequency, value, phase
    NotANumber,              // a field that is not a decimal number (or an empty field)
    NotFinite,               // inf, nan, or out of the double range
    FrequencyNotPositive,    // zero or negative frequency
    ImpedanceNotPositive,    // zero or negative |Z| in an impedance file
    FrequencyNotIncreasing,  // lower than or equal to the line before
    TooManyPoints,           // more than kMaxPoints data lines
    TooFewPoints,            // fewer than two data lines
};

struct Problem {
    ReadError error = ReadError::None;
    std::int64_t line = 0;  // 1-based; 0 where no line is meant (the file as a whole)
    int column = 0;         // 1-based field number, where one field is at fault
};

struct ReadResult {
    std::shared_ptr<const Measured> data;  // null when the file is refused
    Problem problem;
    bool ok() const { return data != nullptr; }
};

// The format, decided once for both kinds:
// - lines end in LF, CR LF or CR; a UTF-8 byte-order mark at the start is skipped;
// - blank lines and comment lines are skipped: those whose first non-blank character is '*',
//   ';', '#', '!' or '\'', or that start with "//"; any other line is data;
// - a data line has at least three fields (frequency in Hz, |Z| in ohms or SPL in dB, phase in
//   degrees); further fields are ignored; fields are separated by spaces or tabs, or by one
//   comma or semicolon with optional blanks around it;
// - numbers use "." as the decimal point, with an optional exponent ("1.5e3"); a comma with a
//   digit on each side in a line that also has blank or semicolon separators is a decimal
//   comma and refused;
// - frequencies rise strictly from line to line; at least two data lines; |Z| is positive.
ReadResult parseMeasured(const QByteArray& bytes, FileKind kind);

// Reads a file through the bounded reader (regular files only, never waiting on a pipe), then
// parses it.
ReadResult readMeasuredFile(const QString& path, FileKind kind);

// The kind a file name's suffix says: ".frd" is a response, anything else an impedance.
FileKind kindOfPath(const QString& path);

// The user's text for a problem, translated, with its line (and field) number.
QString problemText(const Problem& p);

// The data at one frequency, interpolated linearly in log-frequency: log|Z| (impedance) or dB
// (response), and the unwrapped phase. Outside the file's range (beyond a relative 1e-9 of its
// ends) `inside` is false and `value` is 0: nothing is extrapolated.
struct Sample {
    bool inside = false;
    Complex value;  // the impedance in ohms, or the pressure ratio 10^(dB/20)·e^(jφ)
};
Sample sampleAt(const Measured& m, double hz);

// The magnitude and phase behind a sample, as the file gives them: |Z| or dB, and degrees.
struct Level {
    bool inside = false;
    double magnitude = 0, phaseDeg = 0;
};
Level levelAt(const Measured& m, double hz);

}  // namespace drivers
