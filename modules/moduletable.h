#pragma once

#include <QString>
#include <iterator>

#include "circuitmodule.h"
#include "modulelist.h"

// The module table: the main window's only way to the calculators, by ModuleIndex.
namespace commonproc {

constexpr int kTableRows = 64;  // rows past the modules stay empty: an empty name marks "no module"
constexpr int kModuleCount = int(std::size(kModuleList));
static_assert(kModuleCount < kTableRows, "the table keeps its last row free of modules");

extern QString ModuleNames[kTableRows];
extern QString InputDescriptors[kTableRows][kSlots];
extern QString OutputDescriptors[kTableRows][kSlots];

// The calculator of `index` (the module list); nullptr for a row without one.
CircuitModule* ModuleAt(ModuleIndex index);

// Copies every module's name and descriptors into the table; called once at start.
void LoadModuleTable();
void SetModuleInput(ModuleIndex index, Slot slot, double value);
// False for an index without a module.
bool CalculateModule(ModuleIndex index);
// 0.0 for an index without a module.
double GetModuleOutput(ModuleIndex index, Slot slot);

}  // namespace commonproc
