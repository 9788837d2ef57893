#pragma once

#include "circuitmodule.h"

// Asymmetric band stop Pi-section filter (ModuleIndex 24).
namespace module_25 {
CircuitModule& Module();
}
