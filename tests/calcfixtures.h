#pragma once
// Small helpers shared by the calculator tests: run a module through the module table and
// compare whole results bit for bit.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "circuit.h"
#include "moduletable.h"

namespace calc {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// How many input and output slots each module uses, by ModuleIndex: as the module declares.
struct Shape {
    int inputs;
    int outputs;
};
inline Shape ShapeOf(int index) {
    const CircuitModule& m = *commonproc::ModuleAt(ModuleIndex(index));
    return {m.InputCount(), m.OutputCount()};
}

// Inputs every module calculates from without trouble: its typical design.
inline QList<double> GoodInputs(int index) {
    const CircuitModule& m = *commonproc::ModuleAt(ModuleIndex(index));
    const auto& typical = m.TypicalInputs();
    return QList<double>(typical.begin(), typical.begin() + m.InputCount());
}

struct Result {
    bool ok = false;
    std::array<double, kSlots> out{};
};

inline Result Outputs(int index, bool ok) {
    Result r{ok, {}};
    for (int s = 0; s < kSlots; ++s) r.out[s] = commonproc::GetModuleOutput(index, s);
    return r;
}

// Stores the inputs from slot 0 on (other slots keep what they hold), calculates, reads all
// eight outputs.
inline Result Run(int index, const QList<double>& inputs) {
    for (int s = 0; s < inputs.size(); ++s) commonproc::SetModuleInput(index, s, inputs[s]);
    return Outputs(index, commonproc::CalculateModule(index));
}

// The circuit as drawn, sized by module `index` itself from `inputs` (which it must accept).
inline circuit::Design Designed(int index, const QList<double>& inputs) {
    const Result r = Run(index, inputs);
    if (!r.ok) qFatal("module %d refuses its inputs", index + 1);
    std::array<double, kSlots> inputSlots{};
    for (int s = 0; s < inputs.size(); ++s) inputSlots[s] = inputs[s];
    return circuit::designOf(ModuleIndex(index), inputSlots, r.out);
}

// The same at the module's ordinary design inputs.
inline circuit::Design Worked(int index) {
    return Designed(index, GoodInputs(index));
}

inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool Same(const Result& a, const Result& b) {
    if (a.ok != b.ok) return false;
    for (int s = 0; s < kSlots; ++s)
        if (!SameBits(a.out[s], b.out[s])) return false;
    return true;
}

inline QString Text(const QList<double>& values) {
    QStringList parts;
    for (double v : values) parts << QString::number(v, 'g', 17);
    return parts.join(", ");
}

inline QString Text(const Result& r) {
    return QString(r.ok ? "true" : "false") + " [" +
           Text(QList<double>(r.out.begin(), r.out.end())) + "]";
}

inline bool AllZero(const Result& r) {
    for (double v : r.out)
        if (!SameBits(v, 0.0)) return false;
    return true;
}

// Whether output slot `slot` of a module holds a capacitor (its unit is one of farads).
inline bool IsCapacitor(int index, int slot) {
    return commonproc::ModuleAt(ModuleIndex(index))->Output(Slot(slot)).unitText().endsWith('F');
}

// A deterministic pseudo-random sequence (splitmix64), the same on every machine.
class Sweep {
public:
    explicit Sweep(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    bool chance(double p) { return unit() < p; }

    // A value of ordinary size, 1e-6 to 1e6 either sign, sometimes exactly 0.
    double plain() {
        if (chance(0.05)) return 0.0;
        const double magnitude = std::pow(10.0, -6.0 + 12.0 * unit());
        return chance(0.25) ? -magnitude : magnitude;
    }
    // Any double a user or a file could give, the awkward ones included.
    double any() {
        static const double special[] = {0.0,   -0.0,   1.0,    -1.0, 2.0,  1e-300,
                                         1e300, -1e300, 1e-310, kNaN, kInf, -kInf};
        if (chance(0.3)) return special[next() % std::size(special)];
        if (chance(0.1)) return std::pow(10.0, -320.0 + 628.0 * unit());
        return plain();
    }

private:
    std::uint64_t state_;
};

}  // namespace calc
