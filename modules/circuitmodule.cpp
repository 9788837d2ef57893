/*
 * Implements the shared calculator contract: translated names and descriptors, the guarded
 * calculation and the drawn circuit. Evaluate runs the module's input test, then Compute, and
 * turns an ArithmeticFault into outputs of 0. Calculate stores the outputs from Evaluate unless
 * the test refused.
 */
#include "circuitmodule.h"

#include <QCoreApplication>

#include "circuitshape.h"

namespace {
QString translated(const char* unit, const TextKey& text) {
    // An unused slot has no source text, so its descriptor is empty and no translation is looked
    // up.
    if (!text.source) return {};
    return QCoreApplication::translate(unit, text.source, text.key);
}

int usedSlots(const std::array<Parameter, kSlots>& side) {
    int n = 0;
    while (n < kSlots && side[n].used()) ++n;
    return n;
}
}  // namespace

CircuitModule::CircuitModule(const ModuleTexts& texts, DrawingFunction drawing,
                             const Values& typical)
    : texts_(texts), drawing_(drawing), typical_(typical) {}

QString CircuitModule::GetModuleName() const {
    return translated(texts_.unit, texts_.name);
}

QString CircuitModule::GetInputDescriptor(Slot slot) const {
    return translated(texts_.unit, texts_.inputs[slot].text);
}

QString CircuitModule::GetOutputDescriptor(Slot slot) const {
    return translated(texts_.unit, texts_.outputs[slot].text);
}

CircuitModule::Outcome CircuitModule::Evaluate(const Values& in) const {
    Outcome outcome;
    if (!AcceptsInputs(in)) {
        outcome.refused = true;
        return outcome;
    }
    try {
        Compute(in, outcome.outputs);
    } catch (const ArithmeticFault&) {
        outcome.outputs.fill(0.0);  // an output computed before the fault goes too
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

bool CircuitModule::Calculate() {
    // Results are gathered apart and stored together, so a fault part-way leaves no mixture
    // of old and new values.
    const Outcome outcome = Evaluate(inputs_);
    // A fault's zeroed outputs are stored too, so GetOutputValue reads 0 after a false result;
    // only a refusal keeps the old outputs.
    if (!outcome.refused) outputs_ = outcome.outputs;
    return outcome.ok;
}

int CircuitModule::InputCount() const {
    return usedSlots(texts_.inputs);
}

int CircuitModule::OutputCount() const {
    return usedSlots(texts_.outputs);
}

circuit::Circuit CircuitModule::Drawing() const {
    // A module made without a drawing function gives a default Circuit.
    return drawing_ ? drawing_() : circuit::Circuit{};
}
