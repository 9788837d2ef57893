#include "families.h"

#include <algorithm>

SingleCutoffModule::SingleCutoffModule(const ModuleTexts& texts,
                                       std::initializer_list<OutputRule> rules)
    : CircuitModule(texts), count_(static_cast<int>(rules.size())) {
    std::copy(rules.begin(), rules.end(), rules_.begin());
}

void SingleCutoffModule::Compute(const Values& in, Values& out) const {
    const auto base = singleCutoffBase<Checked>(in[0], in[1]);
    for (int i = 0; i < count_; ++i) {
        const OutputRule& r = rules_[i];
        const Checked b = r.base == OutputRule::C ? base.C : base.L;
        out[i] = (b * r.mul / r.div * r.scale).value();
    }
}

BandModule::BandModule(const ModuleTexts& texts, Factors factors)
    : CircuitModule(texts), factors_(factors) {}

void BandModule::Compute(const Values& in, Values& out) const {
    const auto b = bandBase<Checked>(in[0], in[1], in[2]);
    out[0] = (b.Ca * factors_.C1 * kToNano).value();
    out[1] = (b.Cb * factors_.C2 * kToNano).value();
    out[2] = (b.La * factors_.L1 * kToMicro).value();
    out[3] = (b.Lb * factors_.L2 * kToMicro).value();
}
