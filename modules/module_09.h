#pragma once

#include "circuitmodule.h"

// Asymmetric low pass L-section filter (ModuleIndex 8).
namespace module_09 {
CircuitModule& Module();
}
