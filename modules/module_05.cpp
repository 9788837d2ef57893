// Two way crossover filter #3 (ModuleIndex 4): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_05 {
namespace {
const ModuleTexts texts{
    "module_05",
    QT_TRANSLATE_NOOP3("module_05", "Two way crossover filter #3", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_05", "f|kHz|crossover frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_05", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_05", "C|µF|capacitor", "message04"), "C", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_05", "L1|µH|inductor", "message05"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_05", "L2|µH|inductor", "message06"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return seriesCrossover(kCutoffPorts, {shunt(L("L1", 1))},
                           {shunt(C("C", 0)), series(L("L2", 2))});
}
}  // namespace

// Series sections: L1 across the tweeter; L2 in series with the woofer, C across both.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .num = std::numbers::sqrt2, .scale = kToMicro},
         {.base = OutputRule::L, .scale = kToMicro},
         {.base = OutputRule::L, .div = std::numbers::sqrt2, .scale = kToMicro}});
    return module;
}
}  // namespace module_05
