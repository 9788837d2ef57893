#include "phase.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace circuit {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kStep = 1e-5;  // small against any band's width, large against rounding

}  // namespace

std::vector<double> phasesDeg(const Design& d, const ResponsePoint& p) {
    if (!p.computed || !d.circuit) return {};
    if (isCrossover(*d.circuit))
        return {std::arg(p.tweeter) * kRadToDeg, std::arg(p.woofer) * kRadToDeg};
    return {std::arg(p.s21) * kRadToDeg};
}

std::vector<double> groupDelays(const Design& d, const std::vector<double>& hz) {
    std::vector<double> out(hz.size(), std::numeric_limits<double>::quiet_NaN());
    if (!d.valid || !d.circuit || isCrossover(*d.circuit)) return out;
    std::vector<double> around;
    around.reserve(2 * hz.size());
    for (double f : hz) {
        around.push_back(f * (1 - kStep));
        around.push_back(f * (1 + kStep));
    }
    const Network net = network(d);
    const std::vector<ResponsePoint> points = analyse(d, net, around);
    for (std::size_t i = 0; i < hz.size(); ++i) {
        const ResponsePoint& below = points[2 * i];
        const ResponsePoint& above = points[2 * i + 1];
        if (!below.computed || !above.computed) continue;
        // The phase step between the two, unwrapped: the angle of their ratio.
        const double dPhi = std::arg(above.s21 / below.s21);
        const double dOmega = 2 * std::numbers::pi * (above.hz - below.hz);
        out[i] = -dPhi / dOmega;
    }
    return out;
}

}  // namespace circuit
