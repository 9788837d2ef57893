#include "circuitmodule.h"

#include <QCoreApplication>

namespace {
QString translated(const char* unit, const TextKey& text) {
    if (!text.source) return {};
    return QCoreApplication::translate(unit, text.source, text.key);
}
}  // namespace

CircuitModule::CircuitModule(const ModuleTexts& texts) : texts_(texts) {}

QString CircuitModule::GetModuleName() const {
    return translated(texts_.unit, texts_.name);
}

QString CircuitModule::GetInputDescriptor(Slot slot) const {
    return translated(texts_.unit, texts_.inputs[slot]);
}

QString CircuitModule::GetOutputDescriptor(Slot slot) const {
    return translated(texts_.unit, texts_.outputs[slot]);
}

bool CircuitModule::Calculate() {
    if (!AcceptsInputs(inputs_)) return false;
    // Results are gathered apart and stored together, so a fault part-way leaves no mixture
    // of old and new values.
    Values fresh{};
    try {
        Compute(inputs_, fresh);
    } catch (const ArithmeticFault&) {
        outputs_.fill(0.0);
        return false;
    }
    outputs_ = fresh;
    return true;
}
