#pragma once

#include "circuitmodule.h"

// Asymmetric high pass L-section filter (ModuleIndex 13).
namespace module_14 {
CircuitModule& Module();
}
