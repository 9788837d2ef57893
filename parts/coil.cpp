#include "coil.h"

#include <cmath>

namespace coil {
namespace {

constexpr double kMmPerInch = 25.4;

bool positive(double value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

double wheelerMicrohenry(double diameterMm, double lengthMm, double turns) {
    const double d = diameterMm / kMmPerInch;
    const double l = lengthMm / kMmPerInch;
    return d * d * turns * turns / (18 * d + 40 * l);
}

std::optional<double> turnsAtPitch(double microhenry, double coilDiameterMm, double pitchMm) {
    if (!positive(microhenry) || !positive(coilDiameterMm) || !positive(pitchMm))
        return std::nullopt;
    const double d = coilDiameterMm / kMmPerInch;
    const double w = pitchMm / kMmPerInch;
    // a·n² + b·n + c = 0 with a = d², b = −40·L·w, c = −18·L·d; c < 0, so one positive root.
    const double a = d * d;
    const double b = -40 * microhenry * w;
    const double c = -18 * microhenry * d;
    const double n = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
    if (!positive(n)) return std::nullopt;
    return n;
}

std::optional<double> closeWoundTurns(double microhenry, double formerMm, double wireMm) {
    if (!positive(formerMm) || !positive(wireMm)) return std::nullopt;
    return turnsAtPitch(microhenry, formerMm + wireMm, wireMm);
}

std::optional<double> coreTurns(double microhenry, double alNanohenry) {
    if (!positive(microhenry) || !positive(alNanohenry)) return std::nullopt;
    const double n = std::sqrt(microhenry * 1000 / alNanohenry);
    if (!positive(n)) return std::nullopt;
    return n;
}

}  // namespace coil
