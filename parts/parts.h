// From computed values to parts: standard values, each part's stress at a stated power, the
// tolerance band of the response and how far the key frequency moves.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stop_token>
#include <vector>

#include "analysis.h"
#include "eseries.h"

namespace parts {

struct Choice {
    eseries::Series capacitorSeries = eseries::Series::E12;
    eseries::Series inductorSeries = eseries::Series::E12;
    double capacitorTolerance = 5;  // ±%
    double inductorTolerance = 5;   // ±%
};

// The design with every inductor and capacitor at its nearest standard value; not valid when
// a value has none (zero, negative, not finite).
circuit::Design standardDesign(const circuit::Design& d, const Choice& choice);

// The generator's RMS voltage for power P. Sections and matching networks: a source of
// resistance Rs whose available power is P, 2·√(P·Rs), so a matched load receives P.
// Crossovers: the amplifier's voltage that gives P in the drivers' nominal Z, √(P·Z).
double driveVolts(const circuit::Design& d, double watts);

// A part's stress: the peak voltage across a capacitor, or the RMS current through an
// inductor, the largest over its copies in the drawing.
struct Stress {
    bool computed = false;
    double atDesign = 0;   // at the design frequency (the larger of fmin and fmax for bands)
    double maximum = 0;    // the largest over the plotted range, and at least atDesign
    double maximumHz = 0;  // where
};

// By output slot; slots that are not parts of the drawing stay not computed. The largest
// stress over the plotted range is sampled on the design's search grid (dense around every band
// and every arm's resonance) and each local peak refined on the analysis (Brent), so a narrow
// resonance is neither missed nor cut short. A matching network's input-side parts (the arm at
// the Z1 terminals) are rated at least for the √(P·Z1) RMS across (a shunt part) or the
// √(P/Z1) RMS through (a series part) at which the typed Z1 takes P at f.
std::array<Stress, kSlots> stress(const circuit::Design& d, double watts);

// The levels drawn for a point: S21 in dB for sections; tweeter, woofer and sum in dB for
// crossovers.
std::vector<double> levels(const circuit::Design& d, const circuit::ResponsePoint& p);

constexpr std::uint32_t kSeed = 60063;
constexpr int kDraws = 300;

// The minimum and maximum of each level over `draws` circuits whose every inductor and
// capacitor (each copy on its own) lies uniformly within ±tolerance of its standard value.
struct Band {
    std::vector<double> hz;
    std::vector<std::vector<double>> low, high;  // [level][frequency], dB
    std::vector<bool> computed;                  // [frequency]: some draw could be solved
};
// `seen` gets each draw's levels, [level][frequency], NaN where it could not be evaluated.
// A stop requested through `stop` ends the draws at once; the band is then incomplete, for the
// bin.
using DrawSeen = std::function<void(const std::vector<std::vector<double>>&)>;
Band toleranceBand(const circuit::Design& standard, const Choice& choice,
                   const std::vector<double>& hz, int draws = kDraws, std::uint32_t seed = kSeed,
                   const DrawSeen& seen = {}, const std::stop_token& stop = {});

// The key frequency: the cut-off (band edges for band sections, their geometric mean f0),
// the matching networks' f0 (best return loss), or the crossover point.
enum class Key { CutOff, Centre, Match, Crossover };
Key keyOf(const circuit::Design& d);

// The frequency at which `actual` shows the key figure that `ideal` shows at its design
// frequency (same level on the same slope, the same tweeter−woofer difference, or its best
// match); nullopt when there is none within a factor of 2, or when a stop was requested
// through `stop` before it was found.
std::optional<double> keyFrequency(const circuit::Design& ideal, const circuit::Design& actual,
                                   const std::stop_token& stop = {});

// How far the key frequency moves from the ideal to the actual design, in percent.
std::optional<double> keyShiftPercent(const circuit::Design& ideal, const circuit::Design& actual,
                                      const std::stop_token& stop = {});

// How an inductor is wound: close-wound single-layer air-core coil, or on a core.
struct Winding {
    bool onCore = false;
    double formerMm = 10;  // former diameter
    double wireMm = 1;     // wire diameter
    double al = 100;       // nH per turn²
};

// One line of the parts list: an output slot's part and how many copies the drawing holds.
struct PartRow {
    QString symbol;
    circuit::ElementType type = circuit::ElementType::Capacitor;
    int count = 0;
    double computed = 0;       // SI: farads or henries
    double standard = 0;       // SI, the nearest standard value (the computed one for exact)
    bool hasStandard = false;  // false when the computed value has none (zero, negative)
    double deviationPercent = 0;
    double tolerancePercent = 0;
    Stress stress;                // of the standard-value circuit
    std::optional<double> turns;  // inductors: from the standard value
};

// The parts of a design in slot order, with standard values, stress at `watts` (design
// frequency and the largest over the plotted range, see stress) and the turns of each inductor.
std::vector<PartRow> partRows(const circuit::Design& ideal, const Choice& choice, double watts,
                              const Winding& winding);

// "51 nF", "10 mH", "4.7 µF": an SI value of `unit` ("F", "H", "V", "A") with a prefix from
// f to G and up to `digits` significant digits; `point` is the decimal separator. A value
// beyond the prefixes is shown in powers of ten ("1.5e-20 F", "2e+12 H"), never as 0.
QString valueText(double si, const QString& unit, int digits = 4, QChar point = u'.');

// Significant digits of a rating as shown.
constexpr int kRatingDigits = 3;

// The rating: the stress's largest figure rounded up to kRatingDigits significant digits, so
// the figure shown is never below the stress found; 0 when it could not be computed.
double ratingValue(const PartRow& row);

// "89.5 V peak" across a capacitor, "1.79 A RMS" through an inductor: ratingValue with its
// unit; empty when it could not be computed.
QString ratingText(const PartRow& row, QChar point = u'.');

// The conditions every rating holds for, as one sentence: the power, the source and load (or
// the drivers), the range, that only the signal is counted (DC comes on top), and for a
// matching network the input-side floor.
QString ratingConditions(const circuit::Design& d, double watts, QChar point = u'.');

// The bill of materials as CSV with "." decimals: a header line, then
// symbol, quantity, value, tolerance, rating for each part.
QString partsListCsv(const std::vector<PartRow>& rows);

}  // namespace parts
