#pragma once

#include <optional>
#include <string>
#include <string_view>

// The worksheet's value grammar and display picture on plain bytes, with no Qt type in the way:
// the window reads and shows values through these (worksheetrules.h wraps them for QString) and
// the command line's batch calls them on each CSV field as it is, so both read the same texts
// the same way. The decimal point written is always "."; the window puts its locale's in.
namespace valuetext {

// Reads a typed value: "," counts as ".", then [blanks/tabs] [sign] digits [. digits]
// [e [sign] digits] and nothing else (at least one digit in the mantissa). Empty is 0. Nothing
// for a refused text or a number beyond the range of a double; one too small for a double is 0.
// A text is read from its first 255 characters; a longer one is taken only where those
// characters already read as the very number the whole text does, so the cut never changes
// what was typed ("1" and 300 zeros is refused, not read as 1e254).
std::optional<double> read(std::string_view text);

// Appends the picture "######.###": rounded to three decimals (an exact half away from zero),
// trailing zeros and a bare point dropped, no zero before the point, no grouping, every integer
// digit. A value that rounds to zero appends nothing.
void appendShown(std::string& out, double value);

// Appends the shortest digits that read back as exactly `value`, in the picture's manner (no
// zero before the point): plain digits from 1e-7 up to 1e21, beyond that with an exponent
// ("1e306", "2.5e-9"). For the values the picture would round or leave blank.
void appendExact(std::string& out, double value);

}  // namespace valuetext
