#pragma once

#include "circuitmodule.h"

// Symmetric high pass T-section filter (ModuleIndex 16).
namespace module_17 {
CircuitModule& Module();
}
