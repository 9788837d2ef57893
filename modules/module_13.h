#pragma once

#include "circuitmodule.h"

// Symmetric low pass Pi-section filter (ModuleIndex 12).
namespace module_13 {
CircuitModule& Module();
}
