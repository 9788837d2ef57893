#pragma once

#include "circuitmodule.h"

// Symmetric low pass T-section filter (ModuleIndex 11).
namespace module_12 {
CircuitModule& Module();
}
