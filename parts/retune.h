// Snap and re-tune: the capacitors taken from a standard series, the inductors (to be wound)
// recomputed so that the design's key frequencies stay where the exact design has them.
#pragma once

#include <functional>
#include <vector>

#include "analysis.h"
#include "eseries.h"

namespace parts {

// The key frequencies of `actual` as `ideal` defines them, in hertz: where it shows the level
// (sections) or the tweeter−woofer difference (crossovers) that `ideal` shows at each design
// frequency, on the same slope and nearest to it (both edges of a band section), or its best
// match (Collins and Seefried networks). Empty when one cannot be found within a factor of 2.
using KeyFrequencies =
    std::function<std::vector<double>(const circuit::Design& ideal, const circuit::Design& actual)>;

// This engine's own: each crossing refined by regula falsi (Illinois) to 1e-12, the best match
// by golden-section search.
std::vector<double> keyFrequencies(const circuit::Design& ideal, const circuit::Design& actual);

struct Retuned {
    circuit::Design design;          // capacitors standard, inductors re-tuned
    std::vector<double> exactHz;     // the key frequencies of the exact design
    std::vector<double> achievedHz;  // and of the re-tuned one
    double worstPercent = 0;         // the largest deviation between them
    bool ok = false;                 // every key frequency found and within 1 %
};

// The capacitors at their nearest values of `series`, then every inductor scaled (on a log
// scale, the smallest change that does it: a Gauss-Newton step of least norm) until the key
// frequencies match the exact design's.
Retuned snapAndRetune(const circuit::Design& ideal, eseries::Series series,
                      const KeyFrequencies& key = keyFrequencies);

}  // namespace parts
