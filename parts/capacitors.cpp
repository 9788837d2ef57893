#include "capacitors.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace parts {
namespace {

constexpr double kRfHz = 100e3;

constexpr std::array<double, 23> kRatings = {16,   25,   35,   50,   63,   100,   160,  200,
                                             250,  300,  400,  500,  630,  1000,  1500, 2000,
                                             3000, 4000, 5000, 6000, 7500, 10000, 15000};

}  // namespace

std::span<const double> voltageRatings() {
    return kRatings;
}

std::optional<double> voltageRating(double peakVolts, double margin, double dcVolts) {
    const double needed = margin * peakVolts + dcVolts;
    if (!(peakVolts >= 0) || !(margin >= 0) || !(dcVolts >= 0) || !std::isfinite(needed))
        return std::nullopt;
    const auto it = std::lower_bound(kRatings.begin(), kRatings.end(), needed * (1 - 1e-12));
    if (it == kRatings.end()) return std::nullopt;
    return *it;
}

std::array<Stress, kSlots> capacitorCurrents(const circuit::Design& d, double watts) {
    return stress(d, watts, Figure::CapacitorCurrent);
}

Dielectric dielectricFor(const circuit::Design& d) {
    const std::vector<double> f = circuit::markerFrequencies(d);
    const bool rf = !f.empty() && *std::max_element(f.begin(), f.end()) >= kRfHz;
    const bool audio = d.circuit && circuit::isCrossover(*d.circuit);
    return rf && !audio ? Dielectric::CeramicOrMica : Dielectric::Film;
}

QString dielectricText(Dielectric dielectric) {
    switch (dielectric) {
        case Dielectric::CeramicOrMica:
            return QCoreApplication::translate("capacitors", "C0G/NP0 ceramic or silver mica",
                                               "message01");
        case Dielectric::Film:
            return QCoreApplication::translate("capacitors", "Polypropylene film", "message02");
    }
    return {};
}

}  // namespace parts
