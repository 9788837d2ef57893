// Two way crossover filter #1 (ModuleIndex 2): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_03 {
namespace {
const ModuleTexts texts{
    "module_03",
    QT_TRANSLATE_NOOP3("module_03", "Two way crossover filter #1", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_03", "f|kHz|crossover frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_03", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_03", "C|µF|capacitor", "message04"), "C", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_03", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return parallelCrossover(kCutoffPorts, {series(C("C", 0))}, {series(L("L", 1))});
}
}  // namespace

// First-order parallel: C in series with the tweeter, L in series with the woofer.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .scale = kToMicro}, {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_03
