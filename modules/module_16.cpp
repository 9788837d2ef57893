// Asymmetric high pass Pi-section filter (ModuleIndex 15): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_16 {
namespace {
const ModuleTexts texts{
    "module_16",
    QT_TRANSLATE_NOOP3("module_16", "Asymmetric high pass Pi-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_16", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_16", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_16", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_16", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kCutoffPorts, {shunt(sectionL()), series(sectionC()), shunt(sectionL())});
}
}  // namespace

// Shunt L, series C, shunt L: the series arm joins two half-section C's in series.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, drawing,
                                     {{.base = OutputRule::C, .div = 2, .scale = kToNano},
                                      {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_16
