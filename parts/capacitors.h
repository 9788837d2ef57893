// Capacitors as ordered: the voltage rating to ask for, the RF current each one carries, and
// the dielectric that suits the circuit.
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "parts.h"

namespace parts {

// The DC voltage ratings capacitor makers offer, rising: the union of the polypropylene film
// series (63 … 2000 V), multilayer C0G ceramic (16 … 3000 V), silver mica (100, 300, 500,
// 1000 V) and transmitting ceramic ("doorknob", 5 … 15 kV) catalogues, with 35 V from the
// small ceramics. A rating in between is no part anyone stocks.
std::span<const double> voltageRatings();

// The smallest rating at or above margin × peakVolts + dcVolts; none above the list's last
// rating or for input that is negative or not finite.
std::optional<double> voltageRating(double peakVolts, double margin, double dcVolts);

// The RMS current through each capacitor with the generator at `watts` (as `stress` drives it),
// the largest over its copies: at the design frequencies, and the largest over the plotted range
// found as `stress` finds it (every local peak refined on the analysis). By output slot; only
// capacitors' slots are computed.
std::array<Stress, kSlots> capacitorCurrents(const circuit::Design& d, double watts);

// The dielectric to order: C0G/NP0 ceramic or silver mica for RF (a design frequency of
// 100 kHz or more: stable and low-loss there), polypropylene film for audio (crossovers and
// audio-frequency sections: low loss and no piezo or voltage effect at audio).
Dielectric dielectricFor(const circuit::Design& d);
QString dielectricText(Dielectric dielectric);  // translatable, context "capacitors"

}  // namespace parts
