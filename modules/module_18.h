#pragma once

#include "circuitmodule.h"

// Symmetric high pass Pi-section filter (ModuleIndex 17).
namespace module_18 {
CircuitModule& Module();
}
