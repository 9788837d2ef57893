#pragma once

#include "circuitmodule.h"

// Asymmetric high pass T-section filter (ModuleIndex 14).
namespace module_15 {
CircuitModule& Module();
}
