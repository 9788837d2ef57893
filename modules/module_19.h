#pragma once

#include "circuitmodule.h"

// Asymmetric band pass L-section filter (ModuleIndex 18).
namespace module_19 {
CircuitModule& Module();
}
