#pragma once

#include "circuitmodule.h"

// Two way crossover filter #5 (ModuleIndex 6).
namespace module_07 {
CircuitModule& Module();
}
