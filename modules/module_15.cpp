// Asymmetric high pass T-section filter (ModuleIndex 14): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_15 {
namespace {
const ModuleTexts texts{
    "module_15",
    QT_TRANSLATE_NOOP3("module_15", "Asymmetric high pass T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_15", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_15", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_15", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_15", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kCutoffPorts, {series(sectionC()), shunt(sectionL()), series(sectionC())});
}
}  // namespace

// Series C, shunt L, series C: the shunt arm joins two half-section L's in parallel.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .scale = kToNano},
                                      {.base = OutputRule::L, .div = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_15
