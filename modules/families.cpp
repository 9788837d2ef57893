#include "families.h"

#include <algorithm>

SingleCutoffModule::SingleCutoffModule(const ModuleTexts& texts,
                                       std::initializer_list<OutputRule> rules)
    : GuardedModule(texts), count_(static_cast<int>(rules.size())) {
    std::copy(rules.begin(), rules.end(), rules_.begin());
}

BandModule::BandModule(const ModuleTexts& texts, BandFactors factors)
    : GuardedModule(texts), factors_(factors) {}
