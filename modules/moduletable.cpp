#include "moduletable.h"

namespace commonproc {

QString ModuleNames[kTableRows];
QString InputDescriptors[kTableRows][kSlots];
QString OutputDescriptors[kTableRows][kSlots];

// Nothing is registered at run time: a constant list binds each index to its calculator.
CircuitModule* ModuleAt(ModuleIndex index) {
    return index < kModuleCount ? &kModuleList[index]() : nullptr;
}

void LoadModuleTable() {
    for (int i = 0; i < kModuleCount; ++i) {
        const CircuitModule* m = ModuleAt(static_cast<ModuleIndex>(i));
        ModuleNames[i] = m->GetModuleName();
        for (Slot s = 0; s < kSlots; ++s) {
            InputDescriptors[i][s] = m->GetInputDescriptor(s);
            OutputDescriptors[i][s] = m->GetOutputDescriptor(s);
        }
    }
}

void SetModuleInput(ModuleIndex index, Slot slot, double value) {
    if (CircuitModule* m = ModuleAt(index)) m->SetInputValue(slot, value);
}

bool CalculateModule(ModuleIndex index) {
    CircuitModule* m = ModuleAt(index);
    return m ? m->Calculate() : false;
}

double GetModuleOutput(ModuleIndex index, Slot slot) {
    const CircuitModule* m = ModuleAt(index);
    return m ? m->GetOutputValue(slot) : 0.0;
}

}  // namespace commonproc
