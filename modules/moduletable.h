#pragma once

#include <QString>

#include "circuitmodule.h"

// The module table: the main window's only way to the calculators, by ModuleIndex.
namespace commonproc {

constexpr int kTableRows = 64;  // rows 26 to 63 stay empty: an empty name marks "no module"
constexpr int kModuleCount = 26;

extern QString ModuleNames[kTableRows];
extern QString InputDescriptors[kTableRows][kSlots];
extern QString OutputDescriptors[kTableRows][kSlots];

// The fixed selection from ModuleIndex to calculator; nullptr above 25.
CircuitModule* ModuleAt(ModuleIndex index);

// Copies every module's name and descriptors into the table; called once at start.
void LoadModuleTable();
void SetModuleInput(ModuleIndex index, Slot slot, double value);
// False for an index without a module.
bool CalculateModule(ModuleIndex index);
// 0.0 for an index without a module.
double GetModuleOutput(ModuleIndex index, Slot slot);

}  // namespace commonproc
