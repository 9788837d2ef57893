// Two way crossover filter #2 (ModuleIndex 3): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_04 {
namespace {
const ModuleTexts texts{
    "module_04",
    QT_TRANSLATE_NOOP3("module_04", "Two way crossover filter #2", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_04", "f|kHz|crossover frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_04", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_04", "C|µF|capacitor", "message04"), "C", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_04", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return seriesCrossover(kCutoffPorts, {shunt(L("L", 1))}, {shunt(C("C", 0))});
}
}  // namespace

// First-order series: L across the tweeter, C across the woofer; same values as #1.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .scale = kToMicro}, {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_04
