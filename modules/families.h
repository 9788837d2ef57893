#pragma once

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "circuitmodule.h"
#include "circuitshape.h"

// The shared math of the calculators. Each formula is written once, as a template, so the
// modules run it on Checked values and the benchmark on plain doubles.

constexpr double kTwoPi = 2.0 * std::numbers::pi;   // formed first, then multiplied by a frequency
constexpr double kFourPi = 4.0 * std::numbers::pi;  // likewise
constexpr double kToNano = 1000000000.0;            // farads to nF
constexpr double kToMicro = 1000000.0;              // farads to µF, henries to µH

// ---- Crossovers and constant-k low- and high-pass sections --------------------------------

// One cutoff (or crossover) frequency f in kHz and an impedance Z in Ω: F in hertz and
// W = 2πF, from which every capacitor num/(ω·Z) and inductor (num·Z)/ω of these modules is made.
template <class T>
struct SingleCutoffBase {
    T F;
    T W;
    T Z;
};

template <class T>
SingleCutoffBase<T> singleCutoffBase(T fkHz, T Z) {
    const T F = T(1000.0) * fkHz;
    return {F, T(kTwoPi) * F, Z};
}

// How one output is made: a capacitor num / (ω × Z) or an inductor (num × Z) / ω, then
// × mul, / div and × scale (to µF, nF or µH). ω is W, or 4π × F where a formula names it: the
// two differ only where 4π × F overflows, and then the calculation must fail.
struct OutputRule {
    enum Base { C, L } base;
    double num = 1;
    double mul = 1;
    double div = 1;
    double scale = 1;
    bool fourPiF = false;
};

template <class T>
T singleCutoffOutput(const SingleCutoffBase<T>& b, const OutputRule& r) {
    const T w = r.fourPiF ? T(kFourPi) * b.F : b.W;
    const T raw = r.base == OutputRule::C ? T(r.num) / (w * b.Z) : (T(r.num) * b.Z) / w;
    return T(r.scale) * (raw * T(r.mul) / T(r.div));
}

// ---- Band-pass and band-stop sections -----------------------------------------------------

// Two cutoff frequencies in kHz (either order) and an impedance in Ω: the four base values of
// the constant-k band-pass and band-stop sections. Each (C, L) pair resonates at the
// arithmetic mid-band frequency f0: Ca·La = Cb·Lb = 1/ω0². Farads and henries.
template <class T>
struct BandBase {
    T Ca;
    T Cb;
    T La;
    T Lb;
};

template <class T>
BandBase<T> bandBase(T fminkHz, T fmaxkHz, T Z) {
    T f1 = T(1000.0) * fminkHz;
    T f2 = T(1000.0) * fmaxkHz;
    if (!(f2 >= f1)) std::swap(f1, f2);
    const T f0 = (f2 + f1) / T(2.0);
    const T w1 = T(kTwoPi) * f1;
    const T w2 = T(kTwoPi) * f2;
    const T w0 = T(kTwoPi) * f0;
    const T dw = w2 - w1;
    const T w0sq = w0 * w0;
    return {dw / (w0sq * Z), T(1.0) / (dw * Z), Z / dw, (dw * Z) / w0sq};
}

// Each section uses the base values unchanged, doubled or halved (exact in binary).
struct BandFactors {
    double C1, C2, L1, L2;
};

template <class T>
std::array<T, 4> bandOutputs(const BandBase<T>& b, const BandFactors& k) {
    return {T(kToNano) * (b.Ca * T(k.C1)), T(kToNano) * (b.Cb * T(k.C2)),
            T(kToMicro) * (b.La * T(k.L1)), T(kToMicro) * (b.Lb * T(k.L2))};
}

// ---- Collins filter and Seefried transformer ------------------------------------------------
// Both work directly in kΩ or Ω, MHz, pF and µH; their constants carry the unit scaling.

template <class T>
struct CollinsValues {
    T C1;  // pF
    T C2;  // pF
    T L;   // µH
};

// Z1, Z2 in kΩ, f in MHz, Q without unit (0 means the usual loaded Q of 12).
template <class T>
CollinsValues<T> collinsFilter(T Z1, T Z2, T f, T Q) {
    using std::sqrt;
    if (Q == T(0.0)) Q = T(12.0);
    const T C1 = T(2000.0) / (f * Z1);
    const T C2 = C1 / sqrt(Z1 / Z2);
    // The empirical formula A holds for large impedance ratios at high Q only.
    if (Z1 >= T(10.0) * Z2 && Q >= T(10.0))
        return {C1, C2, sqrt(Z1 * Z2) * C1 * Z1 / T(145.0) + T(13.0) * Z1 / f};
    const T twoPiF = T(kTwoPi) * f;
    return {C1, C2, (twoPiF * C2 * Z1 * Z2 + Z1 * Q) / (twoPiF * (Q * Q + T(1.0)))};
}

template <class T>
struct SeefriedValues {
    T C;  // pF
    T L;  // µH
};

// Z1, Z2 in Ω, f in MHz: a quarter-wave line of impedance √(Z1·Z2). Ω over MHz gives µH; one
// over MHz·Ω gives µF, times 10⁶ pF.
template <class T>
SeefriedValues<T> seefriedTransformer(T Z1, T Z2, T f) {
    using std::sqrt;
    const T Z = sqrt(Z1 * Z2);
    const T twoPiF = T(kTwoPi) * f;
    const T L = Z / twoPiF;
    return {T(1000000.0) / (twoPiF * Z), L};
}

// ---- The two families as modules ------------------------------------------------------------

// Crossovers and low/high-pass sections: inputs f [kHz], Z [Ω]; each output by its rule.
class SingleCutoffModule : public GuardedModule<SingleCutoffModule> {
public:
    // An ordinary design: 3 kHz and 8 Ω, a loudspeaker's crossover.
    static constexpr Values kTypical{3, 8};

    SingleCutoffModule(const ModuleTexts& texts, DrawingFunction drawing,
                       std::initializer_list<OutputRule> rules);

    template <class T>
    void run(const Values& in, Values& out) const {
        const auto base = singleCutoffBase<T>(in[0], in[1]);
        for (int i = 0; i < count_; ++i) out[i] = value(singleCutoffOutput(base, rules_[i]));
    }

private:
    std::array<OutputRule, kSlots> rules_{};
    int count_ = 0;
};

// Band-pass and band-stop sections: inputs fmin, fmax [kHz], Z [Ω]; outputs C1 = Ca, C2 = Cb
// [nF], L1 = La, L2 = Lb [µH], each times the section's factor (1, 2 or ½).
class BandModule : public GuardedModule<BandModule> {
public:
    // An ordinary design: 9 to 11 kHz at 600 Ω.
    static constexpr Values kTypical{9, 11, 600};

    BandModule(const ModuleTexts& texts, DrawingFunction drawing, BandFactors factors);

    template <class T>
    void run(const Values& in, Values& out) const {
        const auto values = bandOutputs(bandBase<T>(in[0], in[1], in[2]), factors_);
        for (int i = 0; i < 4; ++i) out[i] = value(values[i]);
    }

private:
    BandFactors factors_;
};

// ---- The families' circuits ---------------------------------------------------------------

// Where the inputs of each family enter its circuit: f and Z, or fmin, fmax and Z. A crossover's
// Z is each driver's.
inline constexpr circuit::Ports kCutoffPorts{.source = 1, .load = 1, .frequencies = {0}};
inline constexpr circuit::Ports kBandPorts{
    .source = 2, .load = 2, .frequencies = {0, 1}, .frequencyCount = 2};

// The output slots as the families fill them: C, L for the single-cutoff sections; C1, C2, L1,
// L2 for the band sections.
inline circuit::Group sectionC() {
    return circuit::draw::C("C", 0);
}
inline circuit::Group sectionL() {
    return circuit::draw::L("L", 1);
}
// The band sections' series resonant arm, L1 + C1.
inline circuit::Group seriesLC() {
    using namespace circuit::draw;
    return inSeries({L("L1", 2), C("C1", 0)});
}
// Their parallel resonant arm, L2 ∥ C2.
inline circuit::Group tank() {
    using namespace circuit::draw;
    return inParallel({L("L2", 3), C("C2", 1)});
}
