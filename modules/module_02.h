#pragma once

#include "circuitmodule.h"

// Seefried impedance transformer (ModuleIndex 1).
namespace module_02 {
CircuitModule& Module();
}
