#include "parts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "coil.h"

namespace parts {
namespace {

using circuit::Complex;
using circuit::Design;
using circuit::ElementType;
using circuit::ResponsePoint;

constexpr double kTwoPi = 6.283185307179586476925286766559;

bool crossover(const Design& d) {
    return d.circuit && circuit::isCrossover(*d.circuit);
}

// The output slot of each branch of the network, -1 for the terminations, drivers and the
// parts added to compensate them.
std::vector<int> branchSlots(const circuit::Network& net) {
    std::vector<int> owners;
    for (const auto& b : net.branches) owners.push_back(b.slot);
    return owners;
}

// The branch's stress with the source at `volts`: peak volts for C, RMS amperes for L.
double branchStress(const circuit::Network::Branch& b, const Complex& v, double hz, double volts) {
    if (b.kind == 'C') return std::sqrt(2.0) * std::abs(v) * volts;
    return std::abs(v) / (kTwoPi * hz * b.value) * volts;
}

// A uniform number in (0, 1) from 32 random bits, the same on every standard library.
double unit(std::mt19937& rng) {
    return (double(rng()) + 0.5) / 4294967296.0;
}

// Log-spaced frequencies from f/2 to 2·f.
std::vector<double> around(double f, int count) {
    std::vector<double> hz;
    for (int k = 0; k < count; ++k) hz.push_back(f * std::pow(4.0, double(k) / (count - 1)) / 2);
    return hz;
}

// The figure whose crossing marks the key frequency.
double keyFigure(const Design& d, const ResponsePoint& p) {
    return crossover(d) ? p.tweeterDb - p.wooferDb : p.s21Db;
}

double at(const Design& d, double hz) {
    const auto p = circuit::analyse(d, std::vector<double>{hz});
    return p.front().computed ? keyFigure(d, p.front()) : std::numeric_limits<double>::quiet_NaN();
}

// Where `actual` takes the figure `ideal` has at f, on the same slope, nearest to f.
std::optional<double> crossing(const Design& ideal, const Design& actual, double f) {
    const double target = at(ideal, f);
    const double slope = at(ideal, f * 1.001) - at(ideal, f / 1.001);
    if (!std::isfinite(target) || !std::isfinite(slope) || slope == 0) return std::nullopt;
    const std::vector<double> hz = around(f, 801);
    const auto points = circuit::analyse(actual, hz);
    std::optional<double> best;
    for (std::size_t k = 1; k < hz.size(); ++k) {
        if (!points[k - 1].computed || !points[k].computed) continue;
        const double a = keyFigure(actual, points[k - 1]) - target;
        const double b = keyFigure(actual, points[k]) - target;
        if ((a < 0) == (b < 0) || (b - a > 0) != (slope > 0)) continue;
        const double t = a / (a - b);
        const double fx = hz[k - 1] * std::pow(hz[k] / hz[k - 1], t);
        if (!best || std::abs(std::log(fx / f)) < std::abs(std::log(*best / f))) best = fx;
    }
    return best;
}

// The frequency of the best return loss within f/2 … 2·f: the best point of a grid, then a
// golden-section search between its neighbours (the peak is a cusp where the match is exact).
std::optional<double> bestMatch(const Design& actual, double f) {
    const std::vector<double> hz = around(f, 801);
    const auto points = circuit::analyse(actual, hz);
    std::size_t best = 0;
    for (std::size_t k = 1; k < hz.size(); ++k)
        if (points[k].computed && points[k].returnLossDb > points[best].returnLossDb) best = k;
    if (!points[best].computed || best == 0 || best + 1 == hz.size()) return std::nullopt;
    auto loss = [&](double logHz) {
        const auto p = circuit::analyse(actual, std::vector<double>{std::exp(logHz)});
        return p.front().computed ? p.front().returnLossDb : -circuit::kLevelLimitDb;
    };
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double a = std::log(hz[best - 1]), b = std::log(hz[best + 1]);
    for (int i = 0; i < 80 && b - a > 1e-12; ++i) {
        const double c = b - golden * (b - a), d = a + golden * (b - a);
        if (loss(c) >= loss(d))
            b = d;
        else
            a = c;
    }
    return std::exp((a + b) / 2);
}

// The levels of a ladder circuit evaluated arm by arm from the far end, with a value for every
// drawn copy of every part: the tolerance draws need 120 000 of these per band, where the
// nodal analysis would build and solve a matrix each time. The tests hold it to the nodal
// analysis for every module.
class LadderLevels {
public:
    explicit LadderLevels(const Design& d) : d_(d), c_(*d.circuit) {
        auto collect = [&](const circuit::Ladder& ladder, int copies) {
            for (const circuit::Arm& arm : ladder)
                for (int n = arm.place == circuit::Place::Series ? copies : 1; n > 0; --n)
                    elements(arm.group);
        };
        if (circuit::isCrossover(c_)) {
            collect(c_.tweeter, 1);
            collect(c_.woofer, 1);
        } else {
            collect(c_.arms, c_.balanced ? 2 : 1);
        }
    }

    // Nominal value and kind ('L' or 'C') of each drawn copy, in evaluation order.
    const std::vector<double>& nominal() const { return nominal_; }
    const std::vector<char>& kinds() const { return kinds_; }

    // The levels (as parts::levels gives them) at `hz` with `values` for the copies; false
    // where the circuit cannot be evaluated.
    bool at(double hz, const std::vector<double>& values, double* out) const {
        const double w = kTwoPi * hz;
        std::size_t next = 0;
        if (!circuit::isCrossover(c_)) {
            const auto [v, i] =
                ladder(c_.arms, w, values, next, c_.balanced, 1, 1 / d_.loadOhms, {});
            const Complex s21 =
                divide(2 * std::sqrt(std::abs(d_.sourceOhms / d_.loadOhms)), v + i * d_.sourceOhms);
            out[0] = db(s21);
            return std::isfinite(out[0]);
        }
        // What each driver's terminals present (driver, Zobel, L-pad), and the share of their
        // voltage that reaches the driver itself.
        using drivers::Position;
        const auto t = drivers::terminalAt(d_.loudspeakers, Position::Tweeter, hz, d_.loadOhms);
        const auto wf = drivers::terminalAt(d_.loudspeakers, Position::Woofer, hz, d_.loadOhms);
        if (!t.inside || !wf.inside) return false;
        const auto [vt, it] = ladder(c_.tweeter, w, values, next, false, 1, 0, t.ohms);
        const auto [vw, iw] = ladder(c_.woofer, w, values, next, false, 1, 0, wf.ohms);
        Complex tweeter, woofer;
        if (c_.kind == circuit::Kind::ParallelCrossover) {
            tweeter = divide(1.0, vt);
            woofer = divide(1.0, vw);
        } else {
            const Complex zt = divide(vt, it), zw = divide(vw, iw);
            tweeter = divide(divide(zt, zt + zw), vt);
            woofer = divide(divide(zw, zt + zw), vw);
        }
        tweeter *= t.ratio;
        woofer *= wf.ratio;
        if (c_.tweeterReversed) tweeter = -tweeter;
        out[0] = db(tweeter);
        out[1] = db(woofer);
        out[2] = db(tweeter + woofer);
        return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
    }

private:
    // a / b without the library's care for infinite operands (its division is a slow call);
    // a zero or infinite b gives a non-finite result, and the point is then not evaluated.
    static Complex divide(const Complex& a, const Complex& b) {
        const double n = std::norm(b);
        return Complex(a.real() * b.real() + a.imag() * b.imag(),
                       a.imag() * b.real() - a.real() * b.imag()) /
               n;
    }

    static double db(const Complex& ratio) {
        const double n = std::norm(ratio);
        if (std::isnan(n)) return n;
        if (!(n > 0)) return -circuit::kLevelLimitDb;
        return std::clamp(10 * std::log10(n), -circuit::kLevelLimitDb, circuit::kLevelLimitDb);
    }

    void elements(const circuit::Group& g) {
        if (g.shape != circuit::Group::Shape::Single) {
            for (const circuit::Group& part : g.parts) elements(part);
            return;
        }
        if (g.element.type == ElementType::Driver) return;
        const bool inductor = g.element.type == ElementType::Inductor;
        kinds_.push_back(inductor ? 'L' : 'C');
        nominal_.push_back(d_.elementValue[g.element.slot]);
    }

    // `driver` is the impedance at the terminals of the ladder's driver.
    Complex impedance(const circuit::Group& g, double w, const std::vector<double>& values,
                      std::size_t& next, Complex driver) const {
        switch (g.shape) {
            case circuit::Group::Shape::Single: {
                if (g.element.type == ElementType::Driver) return driver;
                const double v = values[next++];
                return g.element.type == ElementType::Inductor ? Complex(0, w * v)
                                                               : Complex(0, -1 / (w * v));
            }
            case circuit::Group::Shape::Series: {
                Complex z;
                for (const circuit::Group& part : g.parts)
                    z += impedance(part, w, values, next, driver);
                return z;
            }
            case circuit::Group::Shape::Parallel: {
                Complex y;
                for (const circuit::Group& part : g.parts)
                    y += divide(1.0, impedance(part, w, values, next, driver));
                return divide(1.0, y);
            }
        }
        return {};
    }

    // Voltage and current at the ladder's input for (v, i) at its far end; the arms' values
    // are taken in drawing order, so their impedances are found first.
    std::pair<Complex, Complex> ladder(const circuit::Ladder& arms, double w,
                                       const std::vector<double>& values, std::size_t& next,
                                       bool balanced, Complex v, Complex i, Complex driver) const {
        std::array<Complex, 16> z;
        const std::size_t n = std::min(arms.size(), z.size());
        for (std::size_t a = 0; a < n; ++a) {
            z[a] = impedance(arms[a].group, w, values, next, driver);
            if (balanced && arms[a].place == circuit::Place::Series)
                z[a] += impedance(arms[a].group, w, values, next, driver);
        }
        for (std::size_t a = n; a-- > 0;) {
            if (arms[a].place == circuit::Place::Shunt)
                i += divide(v, z[a]);
            else
                v += i * z[a];
        }
        return {v, i};
    }

    const Design& d_;
    const circuit::Circuit& c_;
    std::vector<double> nominal_;
    std::vector<char> kinds_;
};

}  // namespace

Design standardDesign(const Design& d, const Choice& choice) {
    Design out = d;
    if (!d.circuit) return out;
    for (const circuit::PartCount& pc : circuit::partList(*d.circuit)) {
        const bool capacitor = pc.type == ElementType::Capacitor;
        const auto v = eseries::nearest(d.elementValue[pc.slot],
                                        capacitor ? choice.capacitorSeries : choice.inductorSeries);
        out.valid = out.valid && v.has_value();
        out.elementValue[pc.slot] = v.value_or(0);
    }
    return out;
}

double driveVolts(const Design& d, double watts) {
    if (!(watts > 0)) return 0;
    if (crossover(d)) return std::sqrt(watts * std::abs(d.loadOhms));
    return 2 * std::sqrt(watts * std::abs(d.sourceOhms));
}

std::array<Stress, kSlots> stress(const Design& d, double watts, const std::vector<double>& hz) {
    std::array<Stress, kSlots> out{};
    if (!d.valid || !d.circuit) return out;
    const circuit::Network net = circuit::network(d);
    const std::vector<int> owners = branchSlots(net);
    const double volts = driveVolts(d, watts);
    // The largest over every copy of each part at one frequency; false where unsolvable.
    auto worst = [&](double f, std::array<double, kSlots>& per) {
        per.fill(-1);
        const std::vector<Complex> v = circuit::branchVoltages(net, f);
        if (v.empty()) return false;
        for (std::size_t b = 0; b < v.size(); ++b) {
            if (owners[b] < 0) continue;
            const double s = branchStress(net.branches[b], v[b], f, volts);
            if (std::isfinite(s)) per[owners[b]] = std::max(per[owners[b]], s);
        }
        return true;
    };
    std::array<double, kSlots> per{};
    for (double f : circuit::markerFrequencies(d)) {
        if (!worst(f, per)) continue;
        for (int s = 0; s < kSlots; ++s)
            if (per[s] >= 0) {
                out[s].atDesign = out[s].computed ? std::max(out[s].atDesign, per[s]) : per[s];
                out[s].computed = true;
            }
    }
    for (double f : hz) {
        if (!worst(f, per)) continue;
        for (int s = 0; s < kSlots; ++s)
            if (out[s].computed && per[s] > out[s].maximum) {
                out[s].maximum = per[s];
                out[s].maximumHz = f;
            }
    }
    for (Stress& s : out)
        if (s.computed && s.maximum < s.atDesign) s.maximum = s.atDesign;
    return out;
}

std::vector<double> levels(const Design& d, const ResponsePoint& p) {
    if (crossover(d)) return {p.tweeterDb, p.wooferDb, p.sumDb};
    return {p.s21Db};
}

Band toleranceBand(const Design& standard, const Choice& choice, const std::vector<double>& hz,
                   int draws, std::uint32_t seed, const DrawSeen& seen) {
    Band band;
    band.hz = hz;
    const std::size_t traces = crossover(standard) ? 3 : 1;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    band.low.assign(traces, std::vector<double>(hz.size(), kInf));
    band.high.assign(traces, std::vector<double>(hz.size(), -kInf));
    band.computed.assign(hz.size(), false);
    if (!standard.valid || !standard.circuit || !drivers::checkSetup(standard.loudspeakers).ok())
        return band;
    const LadderLevels ladder(standard);
    std::mt19937 rng(seed);
    std::vector<double> values = ladder.nominal();
    std::vector<std::vector<double>> curves(traces, std::vector<double>(hz.size()));
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (int draw = 0; draw < draws; ++draw) {
        for (std::size_t e = 0; e < values.size(); ++e) {
            const double tolerance =
                (ladder.kinds()[e] == 'C' ? choice.capacitorTolerance : choice.inductorTolerance) /
                100;
            values[e] = ladder.nominal()[e] * (1 + tolerance * (2 * unit(rng) - 1));
        }
        for (std::size_t k = 0; k < hz.size(); ++k) {
            double l[3];
            const bool ok = ladder.at(hz[k], values, l);
            for (std::size_t t = 0; t < traces; ++t) {
                curves[t][k] = ok ? l[t] : kNaN;
                if (!ok) continue;
                band.low[t][k] = std::min(band.low[t][k], l[t]);
                band.high[t][k] = std::max(band.high[t][k], l[t]);
            }
            if (ok) band.computed[k] = true;
        }
        if (seen) seen(curves);
    }
    for (std::size_t k = 0; k < hz.size(); ++k)
        if (!band.computed[k])
            for (std::size_t t = 0; t < traces; ++t) band.low[t][k] = band.high[t][k] = 0;
    return band;
}

Key keyOf(const Design& d) {
    if (crossover(d)) return Key::Crossover;
    if (d.circuit && (d.circuit->index == 0 || d.circuit->index == 1)) return Key::Match;
    return d.designHz.size() == 2 ? Key::Centre : Key::CutOff;
}

std::optional<double> keyFrequency(const Design& ideal, const Design& actual) {
    if (!ideal.valid || !actual.valid) return std::nullopt;
    const std::vector<double> f = circuit::markerFrequencies(ideal);
    if (f.empty()) return std::nullopt;
    switch (keyOf(ideal)) {
        case Key::Match:
            return bestMatch(actual, f.front());
        case Key::Centre: {
            if (f.size() != 2) return std::nullopt;
            const auto a = crossing(ideal, actual, f[0]);
            const auto b = crossing(ideal, actual, f[1]);
            if (!a || !b) return std::nullopt;
            return std::sqrt(*a * *b);
        }
        case Key::CutOff:
        case Key::Crossover:
            return crossing(ideal, actual, f.front());
    }
    return std::nullopt;
}

std::optional<double> keyShiftPercent(const Design& ideal, const Design& actual) {
    const auto reference = keyFrequency(ideal, ideal);
    const auto moved = keyFrequency(ideal, actual);
    if (!reference || !moved) return std::nullopt;
    return (*moved / *reference - 1) * 100;
}

std::vector<PartRow> partRows(const Design& ideal, const Choice& choice, double watts,
                              const Winding& winding, const std::vector<double>& hz) {
    std::vector<PartRow> rows;
    if (!ideal.circuit) return rows;
    const Design standard = standardDesign(ideal, choice);
    const std::array<Stress, kSlots> stresses =
        stress(standard.valid ? standard : ideal, watts, hz);
    for (const circuit::PartCount& pc : circuit::partList(*ideal.circuit)) {
        PartRow row;
        row.symbol = pc.symbol;
        row.type = pc.type;
        row.count = pc.count;
        const bool capacitor = pc.type == ElementType::Capacitor;
        row.computed = ideal.elementValue[pc.slot];
        const auto v = eseries::nearest(row.computed,
                                        capacitor ? choice.capacitorSeries : choice.inductorSeries);
        row.hasStandard = v.has_value();
        row.standard = v.value_or(row.computed);
        row.deviationPercent =
            row.hasStandard ? eseries::deviationPercent(row.standard, row.computed) : 0;
        row.tolerancePercent = capacitor ? choice.capacitorTolerance : choice.inductorTolerance;
        row.stress = stresses[pc.slot];
        if (!capacitor && row.hasStandard) {
            const double microhenry = row.standard * 1e6;
            row.turns = winding.onCore
                            ? coil::coreTurns(microhenry, winding.al)
                            : coil::closeWoundTurns(microhenry, winding.formerMm, winding.wireMm);
        }
        rows.push_back(row);
    }
    return rows;
}

QString valueText(double si, const QString& unit, int digits, QChar point) {
    if (!std::isfinite(si)) return {};
    static const char* const prefixes[] = {"f", "p", "n", "µ", "m", "", "k", "M", "G"};
    constexpr int kUnity = 5;
    int step = kUnity;
    double m = si;
    if (m != 0) {
        step = kUnity + int(std::floor(std::log10(std::abs(m)) / 3));
        step = std::clamp(step, 0, 8);
        m = si / std::pow(1000.0, step - kUnity);
        // Round to `digits` significant digits; 999.96 becomes 1000, the next prefix's 1.
        const double magnitude = std::pow(10.0, digits - 1 - std::floor(std::log10(std::abs(m))));
        m = std::round(m * magnitude) / magnitude;
        if (std::abs(m) >= 1000 && step < 8) {
            m /= 1000;
            ++step;
        }
    }
    QString text = QString::number(m, 'g', digits);
    if (text.contains(u'e')) text = QString::number(m, 'f', 0);
    text.replace(u'.', point);
    return text + u' ' + QString::fromUtf8(prefixes[step]) + unit;
}

QString ratingText(const PartRow& row, QChar point) {
    if (!row.stress.computed) return {};
    return row.type == ElementType::Capacitor
               ? valueText(row.stress.maximum, QStringLiteral("V"), 3, point) + " peak"
               : valueText(row.stress.maximum, QStringLiteral("A"), 3, point) + " RMS";
}

QString partsListCsv(const std::vector<PartRow>& rows) {
    auto field = [](QString text) {
        if (!text.contains(u',') && !text.contains(u'"')) return text;
        return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    };
    QString csv = QStringLiteral("symbol,quantity,value,tolerance,rating\n");
    for (const PartRow& row : rows) {
        const QString unit = row.type == ElementType::Capacitor ? "F" : "H";
        csv += field(row.symbol) + u',' + QString::number(row.count) + u',' +
               field(valueText(row.standard, unit)) + u',' +
               field(QString::number(row.tolerancePercent, 'g', 4) + " %") + u',' +
               field(ratingText(row)) + u'\n';
    }
    return csv;
}

}  // namespace parts
