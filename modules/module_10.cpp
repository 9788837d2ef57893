// Asymmetric low pass Pi-section filter (ModuleIndex 9): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_10 {
namespace {
const ModuleTexts texts{
    "module_10",
    QT_TRANSLATE_NOOP3("module_10", "Asymmetric low pass Pi-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_10", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_10", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_10", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_10", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kCutoffPorts, {shunt(sectionC()), series(sectionL()), shunt(sectionC())});
}
}  // namespace

// Shunt C, series L, shunt C: the series arm joins two half-section L's.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .scale = kToNano},
                                      {.base = OutputRule::L, .num = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_10
