#include "calculation.h"

#include "moduletable.h"

namespace {
Calculation withDesign(Calculation c) {
    if (c.ok) c.design = circuit::designOf(c.module, c.inputs, c.outputs);
    return c;
}
}  // namespace

Calculation calculate(ModuleIndex module, const CircuitModule::Values& inputs) {
    Calculation c;
    c.module = module;
    c.inputs = inputs;
    const CircuitModule* m = commonproc::ModuleAt(module);
    if (!m) return c;
    const CircuitModule::Outcome outcome = m->Evaluate(inputs);
    c.ok = outcome.ok;
    c.outputs = outcome.outputs;
    return withDesign(c);
}

Calculation calculateStored(ModuleIndex module) {
    Calculation c;
    c.module = module;
    const CircuitModule* m = commonproc::ModuleAt(module);
    if (!m) return c;
    c.ok = commonproc::CalculateModule(module);
    for (int s = 0; s < kSlots; ++s) {
        c.inputs[s] = m->GetInputValue(Slot(s));
        c.outputs[s] = commonproc::GetModuleOutput(module, Slot(s));
    }
    return withDesign(c);
}
