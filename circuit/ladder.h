#pragma once

#include <vector>

#include "analysis.h"

// The same AC analysis as the nodal one, worked arm by arm from the far end of each ladder. It
// needs no matrix, so it is fast enough for searches and tolerance draws that evaluate one
// design thousands of times; the tests hold it to the nodal analysis for every module. Where an
// arm is an exact short or open at the frequency asked (a tank at its exact resonance), it
// reports no result and the caller falls back to the nodal analysis.
namespace circuit {

class LadderAnalysis {
public:
    // A design that is not valid gives an analysis that evaluates nothing.
    explicit LadderAnalysis(const Design& d);

    // Every drawn inductor and capacitor, one entry per copy, in the order the values of
    // `port(hz, values, …)` are taken.
    struct Copy {
        ElementType type = ElementType::Inductor;
        Slot slot = 0;
    };
    const std::vector<Copy>& copies() const { return copies_; }
    // The designed value of each copy, henries or farads.
    const std::vector<double>& nominal() const { return nominal_; }
    bool usable() const { return usable_; }

    // The figures at the ports, with the source at 1 V (a section's generator behind its source
    // resistance, a crossover's amplifier).
    struct Port {
        Complex s21;              // sections: 2·V2/Vs·√(Rs/RL)
        Complex gamma;            // sections: reflection at the input against Rs
        Complex tweeter, woofer;  // crossovers: each driver's voltage, + to − as wired
        Complex zin;              // the impedance the source drives
    };
    bool port(double hz, Port& out) const { return port(hz, nominal_, out); }
    // With `values` for the copies (a tolerance draw) instead of the designed ones.
    bool port(double hz, const std::vector<double>& values, Port& out) const;

    // Each copy's voltage across it and current through it, with the source at 1 V; both
    // vectors get one entry per copy.
    bool parts(double hz, std::vector<Complex>& volts, std::vector<Complex>& amps) const;

private:
    struct Record;
    bool solve(double hz, const std::vector<double>& values, Port& out, Record* record) const;

    const Circuit* c_ = nullptr;
    double sourceOhms_ = 0, loadOhms_ = 0;
    drivers::Setup speakers_;  // the design's drivers (their measured data is shared, not copied)
    bool usable_ = false;
    std::vector<Copy> copies_;
    std::vector<double> nominal_;
    std::vector<double> loss_;  // ohms in series with each copy: a wound coil's loss, else 0
};

}  // namespace circuit
