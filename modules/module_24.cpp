// Asymmetric band stop T-section filter (ModuleIndex 23): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_24 {
namespace {
const ModuleTexts texts{
    "module_24",
    QT_TRANSLATE_NOOP3("module_24", "Asymmetric band stop T-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_24", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_24", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_24", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_24", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_24", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_24", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_24", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kBandPorts, {series(tank()), shunt(seriesLC()), series(tank())});
}
}  // namespace

// Series (L2 ∥ C2), shunt (L1 + C1), series (L2 ∥ C2): the shunt arm joins two halves.
CircuitModule& Module() {
    static BandModule module(texts, drawing, {.C1 = 2, .C2 = 1, .L1 = 0.5, .L2 = 1});
    return module;
}
}  // namespace module_24
