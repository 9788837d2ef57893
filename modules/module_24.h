#pragma once

#include "circuitmodule.h"

// Asymmetric band stop T-section filter (ModuleIndex 23).
namespace module_24 {
CircuitModule& Module();
}
