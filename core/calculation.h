#pragma once

#include "circuit.h"
#include "circuitmodule.h"

// One calculation of a module, as both front ends make it: what went in, whether it worked,
// what came out, and the circuit as drawn with those values.
struct Calculation {
    ModuleIndex module = 0;
    bool ok = false;
    CircuitModule::Values inputs{};
    CircuitModule::Values outputs{};  // 0 after an arithmetic fault
    circuit::Design design;           // the sized circuit; not valid unless ok
};

// The pure step: sizes module `module` from `inputs`, touching no module's stored values.
// A module the list does not hold gives a failed calculation.
Calculation calculate(ModuleIndex module, const CircuitModule::Values& inputs);

// The same through the module table, in the calling order the worksheet keeps: its inputs were
// sent with SetModuleInput; then CalculateModule, then GetModuleOutput for every slot. The
// module keeps its values, so a refused input test leaves the outputs of the calculation before.
Calculation calculateStored(ModuleIndex module);
