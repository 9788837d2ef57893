// Symmetric high pass T-section filter (ModuleIndex 16): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_17 {
namespace {
const ModuleTexts texts{
    "module_17",
    QT_TRANSLATE_NOOP3("module_17", "Symmetric high pass T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_17", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_17", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_17", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_17", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return balancedSection(kCutoffPorts,
                           {series(sectionC()), shunt(sectionL()), series(sectionC())});
}
}  // namespace

// Balanced T: each line's series C is twice the asymmetric T's.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .num = 2, .scale = kToNano},
                                      {.base = OutputRule::L, .div = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_17
