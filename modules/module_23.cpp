// Asymmetric band stop L-section filter (ModuleIndex 22): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_23 {
namespace {
const ModuleTexts texts{
    "module_23",
    QT_TRANSLATE_NOOP3("module_23", "Asymmetric band stop L-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_23", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_23", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_23", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_23", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_23", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_23", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_23", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kBandPorts, {series(tank()), shunt(seriesLC())});
}
}  // namespace

// Series arm L2 ∥ C2, shunt arm L1 + C1; values as the band-pass L-section.
CircuitModule& Module() {
    static BandModule module(texts, drawing, {.C1 = 1, .C2 = 1, .L1 = 1, .L2 = 1});
    return module;
}
}  // namespace module_23
