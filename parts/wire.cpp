#include "wire.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace wire {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMu0 = 4e-7 * kPi;  // H/m; the copper's own permeability is 1
constexpr double kMmPerMil = 0.0254;
constexpr double kMmPerInch = 25.4;

bool usable(double v) {
    return std::isfinite(v) && v > 0;
}

// AWG copper diameters in mils as tabulated in NBS Handbook 100, "Copper Wire Tables" (1966),
// Table 1, to four significant figures; ASTM B258 defines them as 5 mil × 92^((36 − n)/39).
struct MilSize {
    int number;
    double mils;
};
constexpr std::array<MilSize, 31> kAwgMils = {{
    {10, 101.9}, {11, 90.74}, {12, 80.81}, {13, 71.96}, {14, 64.08}, {15, 57.07}, {16, 50.82},
    {17, 45.26}, {18, 40.30}, {19, 35.89}, {20, 31.96}, {21, 28.46}, {22, 25.35}, {23, 22.57},
    {24, 20.10}, {25, 17.90}, {26, 15.94}, {27, 14.20}, {28, 12.64}, {29, 11.26}, {30, 10.03},
    {31, 8.928}, {32, 7.950}, {33, 7.080}, {34, 6.305}, {35, 5.615}, {36, 5.000}, {37, 4.453},
    {38, 3.965}, {39, 3.531}, {40, 3.145},
}};

// Imperial Standard Wire Gauge, BS 3737:1964 (the Order in Council of 1883), in inches.
struct InchSize {
    int number;
    double inches;
};
constexpr std::array<InchSize, 31> kSwgInches = {{
    {10, 0.128},  {11, 0.116},  {12, 0.104},  {13, 0.092},  {14, 0.080},  {15, 0.072},
    {16, 0.064},  {17, 0.056},  {18, 0.048},  {19, 0.040},  {20, 0.036},  {21, 0.032},
    {22, 0.028},  {23, 0.024},  {24, 0.022},  {25, 0.020},  {26, 0.018},  {27, 0.0164},
    {28, 0.0148}, {29, 0.0136}, {30, 0.0124}, {31, 0.0116}, {32, 0.0108}, {33, 0.0100},
    {34, 0.0092}, {35, 0.0084}, {36, 0.0076}, {37, 0.0068}, {38, 0.0060}, {39, 0.0052},
    {40, 0.0048},
}};

template <std::size_t N, typename Row, typename ToMm>
std::array<GaugeSize, N> inMillimetres(const std::array<Row, N>& rows, ToMm toMm) {
    std::array<GaugeSize, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {rows[i].number, toMm(rows[i])};
    return out;
}

const std::array<GaugeSize, 31>& awg() {
    static const auto table =
        inMillimetres(kAwgMils, [](const MilSize& r) { return r.mils * kMmPerMil; });
    return table;
}

const std::array<GaugeSize, 31>& swg() {
    static const auto table =
        inMillimetres(kSwgInches, [](const InchSize& r) { return r.inches * kMmPerInch; });
    return table;
}

// IEC 60317-0-1 (enamelled round copper wire), Table 1: nominal conductor diameter and the
// maximum overall diameters of grade 1 and grade 2, in millimetres (the R20 and R40 sizes).
struct EnamelRow {
    double nominal, grade1, grade2;
};
constexpr std::array<EnamelRow, 39> kEnamel = {{
    {0.100, 0.117, 0.125}, {0.112, 0.130, 0.139}, {0.125, 0.144, 0.154}, {0.140, 0.160, 0.171},
    {0.160, 0.182, 0.194}, {0.180, 0.204, 0.217}, {0.200, 0.226, 0.239}, {0.224, 0.252, 0.266},
    {0.250, 0.281, 0.297}, {0.280, 0.312, 0.329}, {0.315, 0.349, 0.367}, {0.355, 0.392, 0.411},
    {0.400, 0.439, 0.459}, {0.450, 0.491, 0.513}, {0.500, 0.544, 0.566}, {0.560, 0.606, 0.630},
    {0.630, 0.679, 0.704}, {0.710, 0.762, 0.789}, {0.750, 0.802, 0.829}, {0.800, 0.855, 0.884},
    {0.850, 0.909, 0.939}, {0.900, 0.959, 0.989}, {0.950, 1.012, 1.044}, {1.000, 1.062, 1.094},
    {1.060, 1.124, 1.157}, {1.120, 1.184, 1.217}, {1.180, 1.246, 1.279}, {1.250, 1.316, 1.349},
    {1.320, 1.388, 1.422}, {1.400, 1.468, 1.502}, {1.500, 1.570, 1.606}, {1.600, 1.670, 1.706},
    {1.700, 1.772, 1.809}, {1.800, 1.872, 1.909}, {1.900, 1.974, 2.012}, {2.000, 2.074, 2.112},
    {2.120, 2.196, 2.235}, {2.240, 2.316, 2.355}, {2.360, 2.438, 2.478},
}};

// Kelvin's functions ber, bei and their derivatives by their power series, for the skin effect
// of a round wire. At x ≤ 20 the terms stay within ten decades of the result, so the double's
// sixteen digits leave about six.
struct Kelvin {
    double ber, bei, dber, dbei;
};
Kelvin kelvin(double x) {
    // ber(x) + j·bei(x) = Σ (j·x²/4)^k / (k!)², and the derivative term by term.
    const std::complex<double> q(0, x * x / 4);
    std::complex<double> term = 1, sum = 1, dsum = 0;
    for (int k = 1; k < 200; ++k) {
        term *= q / double(k * k);
        sum += term;
        dsum += term * (2.0 * k / x);
        if (std::abs(term) < 1e-18 * std::abs(sum)) break;
    }
    return {sum.real(), sum.imag(), dsum.real(), dsum.imag()};
}

}  // namespace

std::span<const GaugeSize> gaugeTable(Gauge gauge) {
    switch (gauge) {
        case Gauge::Awg:
            return awg();
        case Gauge::Swg:
            return swg();
        case Gauge::Metric:
            return {};
    }
    return {};
}

std::optional<double> overallMm(double copperMm, Enamel enamel) {
    if (!usable(copperMm)) return std::nullopt;
    if (enamel == Enamel::Bare) return copperMm;
    // The next nominal diameter at or above this one (the last beyond the table), its increase.
    const auto it = std::find_if(kEnamel.begin(), kEnamel.end(),
                                 [&](const EnamelRow& r) { return r.nominal >= copperMm - 1e-9; });
    const EnamelRow& row = it == kEnamel.end() ? kEnamel.back() : *it;
    const double increase = (enamel == Enamel::Grade1 ? row.grade1 : row.grade2) - row.nominal;
    return copperMm + increase;
}

std::optional<Wire> wireOf(Gauge gauge, double size, Enamel enamel) {
    double copper = size;
    if (gauge != Gauge::Metric) {
        const auto table = gaugeTable(gauge);
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const GaugeSize& g) { return g.number == size; });
        if (it == table.end()) return std::nullopt;
        copper = it->copperMm;
    }
    const auto overall = overallMm(copper, enamel);
    if (!overall) return std::nullopt;
    return Wire{copper, *overall};
}

std::optional<GaugeSize> largestFitting(Gauge gauge, Enamel enamel, double overall) {
    for (const GaugeSize& g : gaugeTable(gauge))  // thickest first
        if (overallMm(g.copperMm, enamel).value_or(INFINITY) <= overall) return g;
    return std::nullopt;
}

double ohmsPerMetre(double copperMm) {
    const double d = copperMm / 1000;
    return kCopperOhmMetre / (kPi * d * d / 4);
}

double gramsPerMetre(double copperMm) {
    const double d = copperMm / 1000;
    return kCopperKgPerCubicMetre * kPi * d * d / 4 * 1000;
}

double skinDepthMm(double hz) {
    return std::sqrt(kCopperOhmMetre / (kPi * hz * kMu0)) * 1000;
}

double skinEffectRatio(double copperMm, double hz) {
    if (!(hz > 0) || !usable(copperMm)) return 1;
    const double x = copperMm / (std::sqrt(2.0) * skinDepthMm(hz));
    if (x > 20) {
        // The large-x expansion, within 4e-6 of the exact ratio here and closer beyond.
        const double r2 = std::sqrt(2.0);
        return x / (2 * r2) + 0.25 + 3 / (16 * r2 * x);
    }
    if (x < 1e-6) return 1;
    const Kelvin k = kelvin(x);
    // R/R0 = (x/2)·(ber·bei' − bei·ber') / (ber'² + bei'²)
    return x / 2 * (k.ber * k.dbei - k.bei * k.dber) / (k.dber * k.dber + k.dbei * k.dbei);
}

QString gaugeName(Gauge gauge) {
    switch (gauge) {
        case Gauge::Metric:
            return QStringLiteral("mm");
        case Gauge::Awg:
            return QStringLiteral("AWG");
        case Gauge::Swg:
            return QStringLiteral("SWG");
    }
    return {};
}

std::optional<Gauge> gaugeFromName(const QString& name) {
    for (Gauge g : {Gauge::Metric, Gauge::Awg, Gauge::Swg})
        if (gaugeName(g).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return g;
    return std::nullopt;
}

QString enamelName(Enamel enamel) {
    switch (enamel) {
        case Enamel::Bare:
            return QStringLiteral("bare");
        case Enamel::Grade1:
            return QStringLiteral("grade1");
        case Enamel::Grade2:
            return QStringLiteral("grade2");
    }
    return {};
}

std::optional<Enamel> enamelFromName(const QString& name) {
    for (Enamel e : {Enamel::Bare, Enamel::Grade1, Enamel::Grade2})
        if (enamelName(e).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return e;
    return std::nullopt;
}

}  // namespace wire
