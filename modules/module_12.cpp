// Symmetric low pass T-section filter (ModuleIndex 11): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_12 {
namespace {
const ModuleTexts texts{
    "module_12",
    QT_TRANSLATE_NOOP3("module_12", "Symmetric low pass T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_12", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_12", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_12", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_12", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return balancedSection(kCutoffPorts,
                           {series(sectionL()), shunt(sectionC()), series(sectionL())});
}
}  // namespace

// Balanced T: each line's series arm splits into two L's of half the value.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .num = 2, .scale = kToNano},
                                      {.base = OutputRule::L, .div = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_12
