#pragma once

#include "circuitmodule.h"

// Asymmetric low pass Pi-section filter (ModuleIndex 9).
namespace module_10 {
CircuitModule& Module();
}
