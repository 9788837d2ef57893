#include "capacitors.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace parts {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kRfHz = 100e3;

constexpr std::array<double, 23> kRatings = {16,   25,   35,   50,   63,   100,   160,  200,
                                             250,  300,  400,  500,  630,  1000,  1500, 2000,
                                             3000, 4000, 5000, 6000, 7500, 10000, 15000};

// The largest of `f` over [lo, hi] (f unimodal there) by golden-section search; returns the
// argument and the value.
template <typename F>
std::pair<double, double> goldenMaximum(F f, double lo, double hi) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = hi - g * (hi - lo), d = lo + g * (hi - lo);
    double fc = f(c), fd = f(d);
    for (int i = 0; i < 100 && hi - lo > 1e-12 * std::abs(hi); ++i) {
        if (fc >= fd) {
            hi = d, d = c, fd = fc;
            c = hi - g * (hi - lo), fc = f(c);
        } else {
            lo = c, c = d, fc = fd;
            d = lo + g * (hi - lo), fd = f(d);
        }
    }
    return fc >= fd ? std::pair{c, fc} : std::pair{d, fd};
}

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

std::array<Stress, kSlots> capacitorCurrents(const circuit::Design& d, double watts,
                                             const std::vector<double>& hz) {
    std::array<Stress, kSlots> out{};
    if (!d.valid || !d.circuit) return out;
    const circuit::Network net = circuit::network(d);
    const std::vector<int> owners = branchSlots(d, net);
    const double volts = driveVolts(d, watts);
    // Each capacitor's largest RMS current over its copies at f; all −1 where unsolvable.
    auto at = [&](double f) {
        std::array<double, kSlots> per;
        per.fill(-1);
        const std::vector<circuit::Complex> v = circuit::branchVoltages(net, f);
        for (std::size_t b = 0; b < v.size(); ++b) {
            if (owners[b] < 0 || net.branches[b].kind != 'C') continue;
            const double amperes = std::abs(v[b]) * kTwoPi * f * net.branches[b].value * volts;
            if (std::isfinite(amperes)) per[owners[b]] = std::max(per[owners[b]], amperes);
        }
        return per;
    };
    const std::vector<double> markers = circuit::markerFrequencies(d);
    for (double f : markers) {
        const auto per = at(f);
        for (int s = 0; s < kSlots; ++s)
            if (per[s] >= 0) {
                out[s].atDesign = out[s].computed ? std::max(out[s].atDesign, per[s]) : per[s];
                out[s].computed = true;
            }
    }
    // The grid and the design frequencies together: a peak near a band edge lies between the
    // edge and a grid point.
    std::vector<double> points = hz;
    points.insert(points.end(), markers.begin(), markers.end());
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<std::array<double, kSlots>> values;
    values.reserve(points.size());
    for (double f : points) values.push_back(at(f));
    for (int s = 0; s < kSlots; ++s) {
        if (!out[s].computed) continue;
        std::size_t best = 0;
        for (std::size_t k = 1; k < points.size(); ++k)
            if (values[k][s] > values[best][s]) best = k;
        out[s].maximum = values[best][s];
        out[s].maximumHz = points[best];
        // The peak lies between the best point's neighbours: refine it there on log f.
        if (best == 0 || best + 1 == points.size()) continue;
        const auto [logHz, amperes] =
            goldenMaximum([&](double x) { return at(std::exp(x))[s]; }, std::log(points[best - 1]),
                          std::log(points[best + 1]));
        if (amperes > out[s].maximum) {
            out[s].maximum = amperes;
            out[s].maximumHz = std::exp(logHz);
        }
    }
    return out;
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
