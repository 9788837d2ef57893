#pragma once

#include "circuitmodule.h"

// Asymmetric band stop L-section filter (ModuleIndex 22).
namespace module_23 {
CircuitModule& Module();
}
