// Symmetric low pass Pi-section filter (ModuleIndex 12): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_13 {
namespace {
const ModuleTexts texts{
    "module_13",
    QT_TRANSLATE_NOOP3("module_13", "Symmetric low pass Pi-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_13", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_13", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_13", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_13", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return balancedSection(kCutoffPorts,
                           {shunt(sectionC()), series(sectionL()), shunt(sectionC())});
}
}  // namespace

// Balanced Pi: the series L splits between the two lines; values as the L-section.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .scale = kToNano}, {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_13
