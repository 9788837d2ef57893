// Asymmetric low pass T-section filter (ModuleIndex 10): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_11 {
namespace {
const ModuleTexts texts{
    "module_11",
    QT_TRANSLATE_NOOP3("module_11", "Asymmetric low pass T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_11", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_11", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_11", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_11", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kCutoffPorts, {series(sectionL()), shunt(sectionC()), series(sectionL())});
}
}  // namespace

// Series L, shunt C, series L: the shunt arm joins two half-section C's.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .num = 2, .scale = kToNano},
                                      {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_11
