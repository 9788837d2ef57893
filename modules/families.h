#pragma once

#include <array>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "circuitmodule.h"

// The shared math of the calculator families. Each formula is written once, as a template, so
// the modules run it on Checked values and the benchmark on plain doubles.

constexpr double kTwoPi = 2.0 * std::numbers::pi;  // formed first, then multiplied by a frequency
constexpr double kToNano = 1000000000.0;           // farads to nF
constexpr double kToMicro = 1000000.0;             // farads to µF, henries to µH

// One cutoff (or crossover) frequency f in kHz and an impedance Z in Ω: the capacitor
// 1/(ωZ) and the inductor Z/ω that crossovers and constant-k low- and high-pass sections
// scale by their own factors. Farads and henries.
template <class T>
struct SingleCutoffBase {
    T C;
    T L;
};

template <class T>
SingleCutoffBase<T> singleCutoffBase(T fkHz, T Z) {
    const T W = T(kTwoPi) * (T(1000.0) * fkHz);
    return {T(1.0) / (W * Z), Z / W};
}

// Two cutoff frequencies in kHz (either order) and an impedance in Ω: the four base values of
// the constant-k band-pass and band-stop sections. Each (C, L) pair resonates at the
// arithmetic mid-band frequency f0: Ca·Lb = Cb·La = 1/ω0². Farads and henries.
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

// How one output is made from a base value: base × mul / div, then scaled to the output unit.
struct OutputRule {
    enum Base { C, L } base;
    double mul;
    double div;
    double scale;
};

// Crossovers and low/high-pass sections: inputs f [kHz], Z [Ω]; each output by its rule.
class SingleCutoffModule : public CircuitModule {
public:
    SingleCutoffModule(const ModuleTexts& texts, std::initializer_list<OutputRule> rules);

protected:
    void Compute(const Values& in, Values& out) const override;

private:
    std::array<OutputRule, kSlots> rules_{};
    int count_ = 0;
};

// Band-pass and band-stop sections: inputs fmin, fmax [kHz], Z [Ω]; outputs C1 = Ca, C2 = Cb
// [nF], L1 = La, L2 = Lb [µH], each times the section's factor (1, 2 or ½).
class BandModule : public CircuitModule {
public:
    struct Factors {
        double C1, C2, L1, L2;
    };
    BandModule(const ModuleTexts& texts, Factors factors);

protected:
    void Compute(const Values& in, Values& out) const override;

private:
    Factors factors_;
};
