#pragma once

#include "circuitmodule.h"

// Asymmetric high pass Pi-section filter (ModuleIndex 15).
namespace module_16 {
CircuitModule& Module();
}
