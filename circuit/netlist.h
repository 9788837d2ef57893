#pragma once

#include <QString>
#include <vector>

#include "analysis.h"

// Text exports of a design: a SPICE netlist and the response as CSV.
namespace circuit {

// Frequencies per decade of the netlist's ".ac dec" sweep and of the exported response.
constexpr int kPointsPerDecade = 50;

// A SPICE netlist of the circuit as drawn: values in SI units with 12 significant digits, the
// source and terminations, ".ac dec" over the plotted range and a ".print ac" line that ngspice
// runs unchanged in batch mode (ngspice -b). The printed columns after the frequency are, for a
// section: vdb, vp, vr, vi of the output (across the load), then vr, vi of the input node and
// the real and imaginary part of the source current i(VS) (SPICE's sign: into the + node);
// for a crossover: vr, vi of the tweeter (+ to −), vr, vi of the woofer (+ to −), then the
// amplifier's current as above. `title` goes on the first line. Empty for an invalid design,
// and for one the netlist cannot carry.
QString spiceNetlist(const Design& d, const QString& title);

// False when a driver is a measured impedance: it has no R/L/C equivalent, so only the
// analysis can use it.
bool netlistCarries(const Network& net);

// The response as CSV with "." as decimal point whatever the locale: a header line, then one
// row per point. Sections and matching networks: "frequency [Hz]", "S21 [dB]",
// "return loss [dB]", "|Zin| [ohm]"; crossovers: "frequency [Hz]", "tweeter [dB]",
// "woofer [dB]", "sum [dB]", "|Zin| [ohm]". A point that cannot be computed has empty fields.
QString responseCsv(const Design& d, const std::vector<ResponsePoint>& points);

// The points the exports use: kPointsPerDecade per decade over the plotted range.
std::vector<double> exportFrequencies(const Design& d);

}  // namespace circuit
