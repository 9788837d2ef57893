/*
 * Declares Module(), which returns the Collins-filter circuit module by reference.
 */
#pragma once

#include "circuitmodule.h"

// Collins-filter (ModuleIndex 0).
namespace module_01 {
CircuitModule& Module();
}
