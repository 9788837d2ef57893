#pragma once

#include "circuitmodule.h"

// Two way crossover filter #2 (ModuleIndex 3).
namespace module_04 {
CircuitModule& Module();
}
