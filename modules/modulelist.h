#pragma once

#include "circuitmodule.h"

// The calculators in ModuleIndex order. Each is defined in its own unit, modules/module_NN.cpp,
// which declares its texts, formulas and circuit; a new calculator is declared and listed here.

// clang-format off
namespace module_01 { CircuitModule& Module(); }
namespace module_02 { CircuitModule& Module(); }
namespace module_03 { CircuitModule& Module(); }
namespace module_04 { CircuitModule& Module(); }
namespace module_05 { CircuitModule& Module(); }
namespace module_06 { CircuitModule& Module(); }
namespace module_07 { CircuitModule& Module(); }
namespace module_08 { CircuitModule& Module(); }
namespace module_09 { CircuitModule& Module(); }
namespace module_10 { CircuitModule& Module(); }
namespace module_11 { CircuitModule& Module(); }
namespace module_12 { CircuitModule& Module(); }
namespace module_13 { CircuitModule& Module(); }
namespace module_14 { CircuitModule& Module(); }
namespace module_15 { CircuitModule& Module(); }
namespace module_16 { CircuitModule& Module(); }
namespace module_17 { CircuitModule& Module(); }
namespace module_18 { CircuitModule& Module(); }
namespace module_19 { CircuitModule& Module(); }
namespace module_20 { CircuitModule& Module(); }
namespace module_21 { CircuitModule& Module(); }
namespace module_22 { CircuitModule& Module(); }
namespace module_23 { CircuitModule& Module(); }
namespace module_24 { CircuitModule& Module(); }
namespace module_25 { CircuitModule& Module(); }
namespace module_26 { CircuitModule& Module(); }
// clang-format on

namespace commonproc {

using ModuleEntry = CircuitModule& (*)();

// The fixed selection from ModuleIndex to calculator: module_01 is 0.
inline constexpr ModuleEntry kModuleList[] = {
    &module_01::Module, &module_02::Module, &module_03::Module, &module_04::Module,
    &module_05::Module, &module_06::Module, &module_07::Module, &module_08::Module,
    &module_09::Module, &module_10::Module, &module_11::Module, &module_12::Module,
    &module_13::Module, &module_14::Module, &module_15::Module, &module_16::Module,
    &module_17::Module, &module_18::Module, &module_19::Module, &module_20::Module,
    &module_21::Module, &module_22::Module, &module_23::Module, &module_24::Module,
    &module_25::Module, &module_26::Module,
};

}  // namespace commonproc
