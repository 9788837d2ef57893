// Round enamelled copper winding wire: the gauges builders order by (metric, AWG, SWG), the
// enamel's build-up, and the copper's resistance, mass and skin effect.
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace wire {

// Copper at 20 °C, IEC 60028 (the international annealed copper standard): resistivity
// 1/58 Ω·mm²/m and density 8.89 g/cm³.
constexpr double kCopperOhmMetre = 1.7241e-8;
constexpr double kCopperKgPerCubicMetre = 8890;

// How a wire is named: its copper diameter in millimetres, or a gauge number.
enum class Gauge { Metric, Awg, Swg };

// The enamel's thickness class: bare copper, or IEC 60317 grade 1 (single) or grade 2 (double).
enum class Enamel { Bare, Grade1, Grade2 };

// One size of a gauge table: the gauge number and its copper diameter.
struct GaugeSize {
    int number = 0;
    double copperMm = 0;
};

// AWG 10 … 40 and SWG 10 … 40, thickest first.
std::span<const GaugeSize> gaugeTable(Gauge gauge);

// A wire as wound: copper for the resistance, the overall (enamelled) diameter for the space
// it takes.
struct Wire {
    double copperMm = 0;
    double overallMm = 0;
};

// The largest overall diameter IEC 60317-0-1 allows over a copper diameter for `enamel`; the
// copper diameter itself for Bare. Sizes between the standard's nominal diameters (AWG and SWG)
// take the increase of the next larger nominal diameter, as the standard's intermediate sizes
// do. No value for a diameter that is not positive and finite.
std::optional<double> overallMm(double copperMm, Enamel enamel);

// The wire of a gauge: `size` is the copper diameter in millimetres for Metric, else the gauge
// number. No value for a size the gauge does not list or a diameter that is not positive.
std::optional<Wire> wireOf(Gauge gauge, double size, Enamel enamel);

// The thickest size of `gauge` whose overall diameter with `enamel` is at most `overallMm`.
std::optional<GaugeSize> largestFitting(Gauge gauge, Enamel enamel, double overallMm);

// DC resistance of one metre of copper of this diameter at 20 °C, in ohms.
double ohmsPerMetre(double copperMm);

// Mass of one metre of copper of this diameter, in grams (the enamel's few percent left out).
double gramsPerMetre(double copperMm);

// Skin depth in copper at 20 °C: δ = √(ρ / (π·f·µ0)), in millimetres.
double skinDepthMm(double hz);

// The AC resistance of a straight round wire over its DC resistance at `hz` from the exact
// Bessel-function solution for a round conductor (Kelvin's functions of x = d/(√2·δ)); 1 at
// DC. The neighbouring turns' proximity effect is not in it.
double skinEffectRatio(double copperMm, double hz);

// "AWG", "SWG", "mm"; and back (case-insensitive).
QString gaugeName(Gauge gauge);
std::optional<Gauge> gaugeFromName(const QString& name);
QString enamelName(Enamel enamel);  // "bare", "grade1", "grade2"
std::optional<Enamel> enamelFromName(const QString& name);

}  // namespace wire
