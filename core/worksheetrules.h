#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The worksheet's rules, kept apart from the widgets so they test without a window.

// The fields of a "symbol|unit|description" descriptor, by their numbers.
enum DescriptorPart : int {
    SymbolField = 1,
    UnitField = 2,
    DescriptionField = 3,
    NameAndUnitField = 4,  // "symbol [unit]", as the grids' first column shows it
};

// The one place a descriptor is taken apart. A field whose separator is missing is empty.
// Only the texts the worksheet and the report show come from here; the figures' symbols and
// units are the modules' own data (CircuitModule::Input, Output).
QString DescriptorField(const QString& descriptor, int field);

// A value as the grids show it (the picture "######.###"): rounded to three decimals, no
// trailing zeros, no zero before the separator, no grouping, every integer digit, the decimal
// separator of the default QLocale. A value that rounds to zero gives the empty text.
QString formatValue(double value);

// Reads a typed value: "," counts as ".", the text is cut to 255 characters, then it must be
// [blanks/tabs] [sign] digits [. digits] [e [sign] digits] and nothing else (at least one digit
// in the mantissa). An empty text is 0. Nothing for a refused text or a number beyond the range
// of a double; a number too small for a double reads as 0.
std::optional<double> parseValue(const QString& text);

// Whether the grid can write `value` back and read that text again as the same shown value.
// Not so for a value of more integer digits than a typed text may have (1e300): its text would
// be cut to 255 characters and read as another number on the next calculation. A value too
// small to show (an empty text) counts as shown.
bool readsBackAsShown(double value);

// The module list's order: alphabetical, letter case aside (ties by exact text).
QStringList sortedNames(QStringList names);

// The index of the first of `count` names equal (case-sensitive) to `name`, else `count - 1`:
// the last row of the table holds no module.
int moduleIndexOf(const QString& name, const QString* names, int count);

// "module_NN.png" for the module with this index (NN = index + 1, two digits at least).
QString drawingFileName(int moduleIndex);

// Turns "label|pattern|label|pattern|" into file-dialog filters "label (pattern)". A pattern
// "*.*" means every file, which is "*" here.
QStringList dialogFilters(const QString& pairs);
