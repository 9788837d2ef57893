/*
 * Constructors of the two calculator families; each passes its family's typical inputs to
 * CircuitModule.
 */
#include "families.h"

#include <algorithm>

SingleCutoffModule::SingleCutoffModule(const ModuleTexts& texts, DrawingFunction drawing,
                                       std::initializer_list<OutputRule> rules)
    : GuardedModule(texts, drawing, kTypical), count_(static_cast<int>(rules.size())) {
    // count_ keeps how many of the eight slots run fills.
    std::copy(rules.begin(), rules.end(), rules_.begin());
}

BandModule::BandModule(const ModuleTexts& texts, DrawingFunction drawing, BandFactors factors)
    : GuardedModule(texts, drawing, kTypical), factors_(factors) {}
