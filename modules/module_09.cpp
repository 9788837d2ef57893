// Asymmetric low pass L-section filter (ModuleIndex 8): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_09 {
namespace {
// Output C is in nF and L in µH, and the rules below scale to the same units.
const ModuleTexts texts{
    "module_09",
    QT_TRANSLATE_NOOP3("module_09", "Asymmetric low pass L-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_09", "f|kHz|cutoff frequency", "message02"), "f",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_09", "Z|Ω|impedance", "message03"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_09", "C|nF|capacitor", "message04"), "C", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_09", "L|µH|inductor", "message05"), "L", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    // A series L followed by a shunt C gives the low pass half section; module_14 swaps the two
    // arms for high pass.
    return section(kCutoffPorts, {series(sectionL()), shunt(sectionC())});
}
}  // namespace

// Half section: series L, then shunt C.
CircuitModule& Module() {
    // With no num, mul or div, both outputs are the base C and L. The Pi and T versions each
    // double one of them.
    static SingleCutoffModule module(
        texts, drawing,
        {{.base = OutputRule::C, .scale = kToNano}, {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_09
