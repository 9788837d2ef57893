#pragma once

#include "circuitmodule.h"

// Two way crossover filter #3 (ModuleIndex 4).
namespace module_05 {
CircuitModule& Module();
}
