#pragma once

#include <vector>

#include "analysis.h"

// Phase and group delay of a design's response.
namespace circuit {

// The phase in degrees, −180 … 180, of S21 (sections and matching networks) or of each driver's
// voltage (crossovers: tweeter, then woofer) at a computed point; empty for one not computed.
std::vector<double> phasesDeg(const Design& d, const ResponsePoint& p);

// The group delay of S21, −dφ/dω in seconds, at each frequency of `hz`: a central difference of
// the exact analysis over a relative step of 1e-5 (the phase unwrapped across it). NaN where
// either neighbour cannot be computed, and everywhere for a crossover.
std::vector<double> groupDelays(const Design& d, const std::vector<double>& hz);

}  // namespace circuit
