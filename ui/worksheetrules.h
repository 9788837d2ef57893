#pragma once

#include <QString>

// The worksheet's rules, kept apart from the widgets so they test without a window.

// Field 1 of "symbol|unit|description" is the symbol, 2 the unit, 3 the description, 4 the
// text "symbol [unit]". A field whose separator is missing is empty.
QString DescriptorField(const QString& descriptor, int field);
