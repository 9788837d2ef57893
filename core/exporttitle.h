#pragma once

#include <QString>

#include "calculation.h"

// The first line of an exported file (netlist, Touchstone): the program, the module and every
// input it was calculated from, so a file read later says what it holds. Both front ends write
// the same line.
// "Reactonomix v0.1.1: module_22 <name>, fmin=7000 fmax=7300 R=50"
QString exportTitle(const QString& program, const Calculation& calculation);

// The inputs part alone: "SYMBOL=VALUE" for every input of the module, 12 significant digits.
QString inputsText(const Calculation& calculation);
