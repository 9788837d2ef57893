#pragma once

#include "circuitmodule.h"

// Asymmetric band pass Pi-section filter (ModuleIndex 20).
namespace module_21 {
CircuitModule& Module();
}
