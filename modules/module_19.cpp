// Asymmetric band pass L-section filter (ModuleIndex 18): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_19 {
namespace {
// Three inputs, fmin, fmax and Z, against two in the cutoff modules, plus four outputs in nF and
// µH.
const ModuleTexts texts{
    "module_19",
    QT_TRANSLATE_NOOP3("module_19", "Asymmetric band pass L-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_19", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_19", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_19", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_19", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_19", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_19", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_19", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    // Series arm first, then the shunt tank: this is the half section that the T and Pi band
    // versions extend.
    return section(kBandPorts, {series(seriesLC()), shunt(tank())});
}
}  // namespace

// Series arm L1 + C1, shunt arm L2 ∥ C2.
CircuitModule& Module() {
    // All four factors are 1 here. The T version changes only the tank pair, setting C2 to 2 and
    // L2 to 0.5, and the Pi version changes only the series pair, setting C1 to 0.5 and L1 to 2.
    static BandModule module(texts, drawing, {.C1 = 1, .C2 = 1, .L1 = 1, .L2 = 1});
    return module;
}
}  // namespace module_19
