#pragma once

#include "circuitmodule.h"

// Symmetric band stop T-section filter (ModuleIndex 25).
namespace module_26 {
CircuitModule& Module();
}
