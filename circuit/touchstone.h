#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analysis.h"

// The two-port of a section or matching network as S-parameters, and as a Touchstone 1.1 file
// that other RF tools read.
namespace circuit {

// The four S-parameters at one frequency, port 1 referenced to the source termination and
// port 2 to the load (power waves on real references): s11 is the input's reflection and s21
// the transducer ratio the response shows, s22 and s12 the same seen from the load side with
// the source termination at port 1.
struct SParameters {
    double hz = 0;
    Complex s11, s21, s12, s22;
};

// At each frequency of `hz`; nothing for a frequency where either direction cannot be solved.
// Empty for a crossover, an invalid design, or one with a measured driver.
std::vector<SParameters> sParameters(const Design& d, const std::vector<double>& hz);

// The Touchstone 1.1 file of a section or matching network at exportFrequencies(d): comment
// lines ("!") starting with `title`, the option line "# HZ S DB R <source ohms>", then one line
// per frequency: f, then S11, S21, S12, S22 each as dB and angle in degrees. A format of this
// version has one reference resistance: with an unequal load the file's port 2 stands for the
// load behind an ideal transformer to the source's resistance, which the comments say, so the
// S-parameters against it are the ones against the load itself. Empty where there is no file
// to write (crossovers, an invalid design, no point solved).
QString touchstone(const Design& d, const QString& title);

}  // namespace circuit
