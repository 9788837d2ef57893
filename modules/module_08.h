#pragma once

#include "circuitmodule.h"

// Two way crossover filter #6 (ModuleIndex 7).
namespace module_08 {
CircuitModule& Module();
}
