#include "moduletable.h"

#include "module_01.h"
#include "module_02.h"
#include "module_03.h"
#include "module_04.h"
#include "module_05.h"
#include "module_06.h"
#include "module_07.h"
#include "module_08.h"
#include "module_09.h"
#include "module_10.h"
#include "module_11.h"
#include "module_12.h"
#include "module_13.h"
#include "module_14.h"
#include "module_15.h"
#include "module_16.h"
#include "module_17.h"
#include "module_18.h"
#include "module_19.h"
#include "module_20.h"
#include "module_21.h"
#include "module_22.h"
#include "module_23.h"
#include "module_24.h"
#include "module_25.h"
#include "module_26.h"

namespace commonproc {

QString ModuleNames[kTableRows];
QString InputDescriptors[kTableRows][kSlots];
QString OutputDescriptors[kTableRows][kSlots];

// Nothing is registered at run time: a switch binds each index to its calculator.
CircuitModule* ModuleAt(ModuleIndex index) {
    switch (index) {
        case 0:
            return &module_01::Module();
        case 1:
            return &module_02::Module();
        case 2:
            return &module_03::Module();
        case 3:
            return &module_04::Module();
        case 4:
            return &module_05::Module();
        case 5:
            return &module_06::Module();
        case 6:
            return &module_07::Module();
        case 7:
            return &module_08::Module();
        case 8:
            return &module_09::Module();
        case 9:
            return &module_10::Module();
        case 10:
            return &module_11::Module();
        case 11:
            return &module_12::Module();
        case 12:
            return &module_13::Module();
        case 13:
            return &module_14::Module();
        case 14:
            return &module_15::Module();
        case 15:
            return &module_16::Module();
        case 16:
            return &module_17::Module();
        case 17:
            return &module_18::Module();
        case 18:
            return &module_19::Module();
        case 19:
            return &module_20::Module();
        case 20:
            return &module_21::Module();
        case 21:
            return &module_22::Module();
        case 22:
            return &module_23::Module();
        case 23:
            return &module_24::Module();
        case 24:
            return &module_25::Module();
        case 25:
            return &module_26::Module();
        default:
            return nullptr;
    }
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
