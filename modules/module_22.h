#pragma once

#include "circuitmodule.h"

// Symmetric band pass T-section filter (ModuleIndex 21).
namespace module_22 {
CircuitModule& Module();
}
