#pragma once

#include "circuitmodule.h"

// Asymmetric low pass T-section filter (ModuleIndex 10).
namespace module_11 {
CircuitModule& Module();
}
