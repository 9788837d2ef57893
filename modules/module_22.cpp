// Symmetric band pass T-section filter (ModuleIndex 21): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_22 {
namespace {
const ModuleTexts texts{
    "module_22",
    QT_TRANSLATE_NOOP3("module_22", "Symmetric band pass T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_22", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_22", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_22", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_22", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_22", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_22", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_22", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return balancedSection(kBandPorts, {series(seriesLC()), shunt(tank()), series(seriesLC())});
}
}  // namespace

// Balanced T: twice the L-section's capacitors, half its inductors.
CircuitModule& Module() {
    static BandModule module(texts, drawing, {.C1 = 2, .C2 = 2, .L1 = 0.5, .L2 = 0.5});
    return module;
}
}  // namespace module_22
