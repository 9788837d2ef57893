// Asymmetric high pass L-section filter (ModuleIndex 13): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_14 {
namespace {
// The inputs and outputs are identical to the low pass L-section; only the drawing differs.
const ModuleTexts texts{
    "module_14",
    QT_TRANSLATE_NOOP3("module_14", "Asymmetric high pass L-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_14", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_14", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_14", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_14", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    // Series C, then shunt L. Swapping these two arms gives the low pass layout.
    return section(kCutoffPorts, {series(sectionC()), shunt(sectionL())});
}
}  // namespace

// Half section: series C, then shunt L.
CircuitModule& Module() {
    // This rule list is word for word the low pass one: base C scaled to nF and base L scaled to
    // µH, with no extra factors.
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .scale = kToNano}, {.base = OutputRule::L, .scale = kToMicro}});
    // A static local instance, built once and returned as the same object on every call.
    return module;
}
}  // namespace module_14
