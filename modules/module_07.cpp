// Two way crossover filter #5 (ModuleIndex 6): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_07 {
namespace {
// Outputs run C1, C2, C3, then L1, L2, L3, and that position is the index both the drawing and the
// rule list refer to, so reordering an entry here means renumbering both.
const ModuleTexts texts{
    "module_07",
    QT_TRANSLATE_NOOP3("module_07", "Two way crossover filter #5", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_07", "f|kHz|crossover frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_07", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_07", "C1|µF|capacitor", "message04"), "C1", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_07", "C2|µF|capacitor", "message06"), "C2", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_07", "C3|µF|capacitor", "message07"), "C3", units::microFarad},
        {QT_TRANSLATE_NOOP3("module_07", "L1|µH|inductor", "message08"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_07", "L2|µH|inductor", "message09"), "L2", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_07", "L3|µH|inductor", "message10"), "L3", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    // The second argument of each element is its output position above, for example C2 is 1 and L3
    // is 5, so these numbers must stay in step with the texts list.
    return parallelCrossover(kCutoffPorts,
                             {series(C("C2", 1)), shunt(L("L2", 4)), series(C("C1", 0))},
                             {series(L("L1", 3)), shunt(C("C3", 2)), series(L("L3", 5))});
}
}  // namespace

// Third-order parallel: C2, L2 to return, C1 to the tweeter; L1, C3 to return, L3 to the woofer.
CircuitModule& Module() {
    // Rule i yields output i, in texts order. Module #6 uses the same constants on swapped
    // elements: 2 moves from C1 to L2, 1.6 from L1 to C3, 0.625 from C2 to L3, and fourPiF from L3
    // to C2.
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .num = 2, .scale = kToMicro},
                                      {.base = OutputRule::C, .mul = 0.625, .scale = kToMicro},
                                      {.base = OutputRule::C, .scale = kToMicro},
                                      {.base = OutputRule::L, .num = 1.6, .scale = kToMicro},
                                      {.base = OutputRule::L, .scale = kToMicro},
                                      {.base = OutputRule::L, .scale = kToMicro, .fourPiF = true}});
    // Built once on the first call as a function-local static, so later calls return the same
    // object.
    return module;
}
}  // namespace module_07
