#include "ladder.h"

#include <array>
#include <cmath>

namespace circuit {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr std::size_t kMaxArms = 16;

// a / b without the library's care for infinite operands (its division is a slow call); a zero
// or infinite b gives a non-finite result, which the caller treats as "not evaluated".
Complex divide(const Complex& a, const Complex& b) {
    const double n = std::norm(b);
    return Complex(a.real() * b.real() + a.imag() * b.imag(),
                   a.imag() * b.real() - a.real() * b.imag()) /
           n;
}

bool finite(const Complex& c) {
    return std::isfinite(c.real()) && std::isfinite(c.imag());
}

// What one arm of a walked ladder holds: the impedance of each drawn copy (two for a balanced
// series arm), where each copy's values start, and the arm's current (series) or voltage
// (shunt) for a unit voltage at the ladder's far end.
struct ArmState {
    std::array<Complex, 2> z;
    std::array<std::size_t, 2> start{};
    int copies = 1;
    Complex state;
};

// One frequency and one set of values.
struct Evaluator {
    double w;
    const std::vector<double>& values;
    Complex driverOhms;               // what a driver's terminals present (driver, Zobel, L-pad)
    const std::vector<double>& loss;  // ohms in series with each copy (a wound coil's loss)

    Complex impedance(const Group& g, std::size_t& next) const {
        switch (g.shape) {
            case Group::Shape::Single: {
                if (g.element.type == ElementType::Driver) return driverOhms;
                const std::size_t copy = next++;
                const double v = values[copy];
                return g.element.type == ElementType::Inductor ? Complex(loss[copy], w * v)
                                                               : Complex(0, -1 / (w * v));
            }
            case Group::Shape::Series: {
                Complex z;
                for (const Group& part : g.parts) z += impedance(part, next);
                return z;
            }
            case Group::Shape::Parallel: {
                Complex y;
                for (const Group& part : g.parts) y += divide(1.0, impedance(part, next));
                return divide(1.0, y);
            }
        }
        return {};
    }

    // Hands a group's voltage v and current i down to its copies.
    void distribute(const Group& g, Complex v, Complex i, std::size_t& next,
                    std::vector<Complex>& volts, std::vector<Complex>& amps) const {
        switch (g.shape) {
            case Group::Shape::Single:
                if (g.element.type == ElementType::Driver) return;
                volts[next] = v;
                amps[next] = i;
                ++next;
                return;
            case Group::Shape::Series:
                for (const Group& part : g.parts) {
                    std::size_t probe = next;
                    distribute(part, i * impedance(part, probe), i, next, volts, amps);
                }
                return;
            case Group::Shape::Parallel:
                for (const Group& part : g.parts) {
                    std::size_t probe = next;
                    distribute(part, v, divide(v, impedance(part, probe)), next, volts, amps);
                }
                return;
        }
    }

    // Voltage and current at the ladder's input for (v, i) at its far end. The arms' values
    // are taken in drawing order, so their impedances are found first. `record`, when given,
    // keeps what each arm holds for handing the voltages and currents down to the copies.
    std::pair<Complex, Complex> walk(const Ladder& arms, std::size_t& next, bool balanced,
                                     Complex v, Complex i, ArmState* record) const {
        std::array<Complex, kMaxArms> z;
        const std::size_t n = std::min(arms.size(), kMaxArms);
        for (std::size_t a = 0; a < n; ++a) {
            const int copies = balanced && arms[a].place == Place::Series ? 2 : 1;
            Complex total;
            for (int k = 0; k < copies; ++k) {
                const std::size_t start = next;
                const Complex copy = impedance(arms[a].group, next);
                total += copy;
                if (record) {
                    record[a].start[k] = start;
                    record[a].z[k] = copy;
                }
            }
            z[a] = total;
            if (record) record[a].copies = copies;
        }
        for (std::size_t a = n; a-- > 0;) {
            if (arms[a].place == Place::Shunt) {
                if (record) record[a].state = v;
                i += divide(v, z[a]);
            } else {
                if (record) record[a].state = i;
                v += i * z[a];
            }
        }
        return {v, i};
    }

    // Every copy's voltage and current of a walked ladder whose far-end voltage is `scale`.
    void parts(const Ladder& arms, const ArmState* s, Complex scale, std::vector<Complex>& volts,
               std::vector<Complex>& amps) const {
        const std::size_t n = std::min(arms.size(), kMaxArms);
        for (std::size_t a = 0; a < n; ++a)
            for (int k = 0; k < s[a].copies; ++k) {
                std::size_t next = s[a].start[k];
                const Complex z = s[a].z[k];
                if (arms[a].place == Place::Shunt) {
                    const Complex v = s[a].state * scale;
                    distribute(arms[a].group, v, divide(v, z), next, volts, amps);
                } else {
                    const Complex i = s[a].state * scale;
                    distribute(arms[a].group, i * z, i, next, volts, amps);
                }
            }
    }
};

void collect(const Group& g, const Design& d, std::vector<LadderAnalysis::Copy>& copies,
             std::vector<double>& values, std::vector<double>& loss) {
    if (g.shape != Group::Shape::Single) {
        for (const Group& part : g.parts) collect(part, d, copies, values, loss);
        return;
    }
    if (g.element.type == ElementType::Driver) return;
    copies.push_back({g.element.type, g.element.slot});
    values.push_back(d.elementValue[g.element.slot]);
    const double ohms = g.element.type == ElementType::Inductor ? d.seriesOhms[g.element.slot] : 0;
    loss.push_back(ohms > 0 ? ohms : 0);
}

}  // namespace

LadderAnalysis::LadderAnalysis(const Design& d)
    : c_(d.circuit), sourceOhms_(d.sourceOhms), loadOhms_(d.loadOhms), speakers_(d.loudspeakers) {
    if (!d.valid || !c_ || !drivers::checkSetup(d.loudspeakers).ok()) return;
    auto add = [&](const Ladder& ladder, bool balanced) {
        for (const Arm& arm : ladder)
            for (int k = balanced && arm.place == Place::Series ? 2 : 1; k > 0; --k)
                collect(arm.group, d, copies_, nominal_, loss_);
    };
    if (isCrossover(*c_)) {
        add(c_->tweeter, false);
        add(c_->woofer, false);
    } else {
        add(c_->arms, c_->balanced);
    }
    usable_ = c_->arms.size() <= kMaxArms && c_->tweeter.size() <= kMaxArms &&
              c_->woofer.size() <= kMaxArms;
}

// What each arm of the ladders holds at one frequency, and each ladder's far-end voltage: all
// that handing the voltages and currents down to the copies needs.
struct LadderAnalysis::Record {
    std::array<ArmState, kMaxArms> first, second;  // the section, or tweeter and woofer
    Complex firstScale, secondScale;
    Complex tweeterOhms, wooferOhms;  // crossovers: what each driver's terminals present
};

bool LadderAnalysis::port(double hz, const std::vector<double>& values, Port& out) const {
    return solve(hz, values, out, nullptr);
}

bool LadderAnalysis::parts(double hz, std::vector<Complex>& volts,
                           std::vector<Complex>& amps) const {
    volts.assign(copies_.size(), {});
    amps.assign(copies_.size(), {});
    Port port;
    Record record;
    if (!solve(hz, nominal_, port, &record)) return false;
    const double w = kTwoPi * hz;
    if (!isCrossover(*c_)) {
        const Evaluator e{w, nominal_, loadOhms_, loss_};
        e.parts(c_->arms, record.first.data(), record.firstScale, volts, amps);
    } else {
        const Evaluator tweeter{w, nominal_, record.tweeterOhms, loss_};
        const Evaluator woofer{w, nominal_, record.wooferOhms, loss_};
        tweeter.parts(c_->tweeter, record.first.data(), record.firstScale, volts, amps);
        woofer.parts(c_->woofer, record.second.data(), record.secondScale, volts, amps);
    }
    for (std::size_t k = 0; k < volts.size(); ++k)
        if (!finite(volts[k]) || !finite(amps[k])) return false;
    return true;
}

bool LadderAnalysis::solve(double hz, const std::vector<double>& values, Port& out,
                           Record* record) const {
    if (!usable_ || !(hz > 0) || values.size() != copies_.size()) return false;
    const double w = kTwoPi * hz;
    std::size_t next = 0;
    ArmState* first = record ? record->first.data() : nullptr;
    ArmState* second = record ? record->second.data() : nullptr;
    if (!isCrossover(*c_)) {
        const Evaluator e{w, values, loadOhms_, loss_};
        const auto [v, i] = e.walk(c_->arms, next, c_->balanced, 1, 1 / loadOhms_, first);
        const Complex scale = divide(1.0, v + i * sourceOhms_);  // the load's voltage
        out.s21 = 2 * std::sqrt(std::abs(sourceOhms_ / loadOhms_)) * scale;
        out.gamma = 2.0 * v * scale - 1.0;
        out.zin = divide(v, i);
        if (record) record->firstScale = scale;
        return finite(out.s21) && finite(out.gamma);
    }
    // Each driver as modelled, with its Zobel and L-pad: the impedance its terminals present,
    // and the share of their voltage that reaches the driver itself.
    const drivers::Terminal t =
        drivers::terminalAt(speakers_, drivers::Position::Tweeter, hz, loadOhms_);
    const drivers::Terminal wf =
        drivers::terminalAt(speakers_, drivers::Position::Woofer, hz, loadOhms_);
    if (!t.inside || !wf.inside) return false;
    const Evaluator et{w, values, t.ohms, loss_};
    const Evaluator ew{w, values, wf.ohms, loss_};
    const auto [vt, it] = et.walk(c_->tweeter, next, false, 1, 0, first);
    const auto [vw, iw] = ew.walk(c_->woofer, next, false, 1, 0, second);
    Complex tweeter, woofer;  // each driver's voltage, + to − as the ladder runs
    if (c_->kind == Kind::ParallelCrossover) {
        tweeter = divide(1.0, vt);
        woofer = divide(1.0, vw);
        out.zin = divide(1.0, it * tweeter + iw * woofer);
    } else {
        const Complex zt = divide(vt, it), zw = divide(vw, iw);
        const Complex current = divide(1.0, zt + zw);
        tweeter = divide(current, it);
        woofer = divide(current, iw);
        out.zin = zt + zw;
    }
    out.tweeter = (c_->tweeterReversed ? -tweeter : tweeter) * t.ratio;
    out.woofer = woofer * wf.ratio;
    if (record) {
        record->firstScale = tweeter;
        record->secondScale = woofer;
        record->tweeterOhms = t.ohms;
        record->wooferOhms = wf.ohms;
    }
    return finite(tweeter) && finite(woofer);
}

}  // namespace circuit
