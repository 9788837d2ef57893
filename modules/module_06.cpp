// Two way crossover filter #4 (ModuleIndex 5): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_06 {
namespace {
const ModuleTexts texts{
    "module_06",
    QT_TRANSLATE_NOOP3("module_06", "Two way crossover filter #4", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_06", "f|kHz|crossover frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_06", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_06", "C|µF|capacitor", "message04"), "C", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_06", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

// Two inductors per position: one alone would cross the drivers over at 1.41·f.
circuit::Circuit drawing() {
    using namespace circuit::draw;
    return parallelCrossover(kCutoffPorts,
                             {series(C("C", 0)), shunt(inSeries({L("L", 1), L("L", 1)}))},
                             {series(inSeries({L("L", 1), L("L", 1)})), shunt(C("C", 0))});
}
}  // namespace

// Second-order parallel Butterworth: each L position holds two inductors L in series.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .div = std::numbers::sqrt2, .scale = kToMicro},
         {.base = OutputRule::L, .div = std::numbers::sqrt2, .scale = kToMicro}});
    return module;
}
}  // namespace module_06
