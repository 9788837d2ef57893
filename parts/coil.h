// Winding an inductor: a single-layer air-core coil by Wheeler's formula, or turns on a core
// of known AL value.
#pragma once

#include <optional>

namespace coil {

// Wheeler (1928), single-layer solenoid: L[µH] = d²n² / (18d + 40l), with d the coil's
// diameter to the wire centres and l its length, both in inches. Good to about 1 % for l > 0.4d.
// Here d and l are in millimetres.
double wheelerMicrohenry(double diameterMm, double lengthMm, double turns);

// Turns of a single-layer coil whose diameter to the wire centres is `coilDiameterMm`, the turns
// `pitchMm` apart (length = turns × pitch): the positive root of d²n² − 40·L·p·n − 18·L·d = 0.
// No value for non-positive or non-finite input.
std::optional<double> turnsAtPitch(double microhenry, double coilDiameterMm, double pitchMm);

// Turns of a close-wound coil (length = turns × wire diameter) on a former of the given
// diameter, so that the coil's diameter to the wire centres is former + wire.
std::optional<double> closeWoundTurns(double microhenry, double formerMm, double wireMm);

// Turns on a core: N = √(L / AL), with AL in nH per turn².
std::optional<double> coreTurns(double microhenry, double alNanohenry);

}  // namespace coil
