#pragma once

#include "circuitmodule.h"

// Asymmetric band pass T-section filter (ModuleIndex 19).
namespace module_20 {
CircuitModule& Module();
}
