// Two way crossover filter #6 (ModuleIndex 7): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_08 {
namespace {
// The output order matches #5, C1 to C3 and then L1 to L3, and those positions are the indices the
// drawing and the six rules use.
const ModuleTexts texts{
    "module_08",
    QT_TRANSLATE_NOOP3("module_08", "Two way crossover filter #6", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_08", "f|kHz|crossover frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_08", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_08", "C1|µF|capacitor", "message04"), "C1", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_08", "C2|µF|capacitor", "message06"), "C2", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_08", "C3|µF|capacitor", "message07"), "C3", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_08", "L1|µH|inductor", "message08"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_08", "L2|µH|inductor", "message09"), "L2", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_08", "L3|µH|inductor", "message10"), "L3", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    // Unlike #5's parallelCrossover, both branches here are built by seriesCrossover. Each
    // element's number is its output position, for example L2 is 4 and C2 is 1.
    return seriesCrossover(kCutoffPorts, {shunt(L("L3", 5)), series(C("C1", 0)), shunt(L("L2", 4))},
                           {shunt(C("C3", 2)), series(L("L1", 3)), shunt(C("C2", 1))});
}
}  // namespace

// Third-order series, the dual of #5. C2 = 1/(4πFZ) and L3 = 0.625·Z/W.
CircuitModule& Module() {
    // The rules follow output order. The 1.6 on C3 and the 2 on L2 mirror the 1.6 on L1 and the 2
    // on C1 in #5. Every rule scales to micro, which matches the µF and µH units in the texts.
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .scale = kToMicro},
                                      {.base = OutputRule::C, .scale = kToMicro, .fourPiF = true},
                                      {.base = OutputRule::C, .num = 1.6, .scale = kToMicro},
                                      {.base = OutputRule::L, .scale = kToMicro},
                                      {.base = OutputRule::L, .num = 2, .scale = kToMicro},
                                      {.base = OutputRule::L, .mul = 0.625, .scale = kToMicro}});
    // Returned by reference to a function-local static, so every call shares the object built on
    // the first call.
    return module;
}
}  // namespace module_08
