#pragma once

#include "circuitmodule.h"

// Two way crossover filter #4 (ModuleIndex 5).
namespace module_06 {
CircuitModule& Module();
}
