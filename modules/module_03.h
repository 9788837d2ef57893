#pragma once

#include "circuitmodule.h"

// Two way crossover filter #1 (ModuleIndex 2).
namespace module_03 {
CircuitModule& Module();
}
