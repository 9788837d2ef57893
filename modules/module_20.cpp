// Asymmetric band pass T-section filter (ModuleIndex 19): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_20 {
namespace {
const ModuleTexts texts{
    "module_20",
    QT_TRANSLATE_NOOP3("module_20", "Asymmetric band pass T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_20", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_20", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_20", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_20", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_20", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_20", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_20", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kBandPorts, {series(seriesLC()), shunt(tank()), series(seriesLC())});
}
}  // namespace

// Series (L1 + C1), shunt (L2 ∥ C2), series (L1 + C1): the shunt tank joins two halves.
CircuitModule& Module() {
    static BandModule module(texts, drawing, {.C1 = 1, .C2 = 2, .L1 = 1, .L2 = 0.5});
    return module;
}
}  // namespace module_20
