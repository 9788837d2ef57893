// Asymmetric band pass Pi-section filter (ModuleIndex 20): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_21 {
namespace {
const ModuleTexts texts{
    "module_21",
    QT_TRANSLATE_NOOP3("module_21", "Asymmetric band pass Pi-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_21", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_21", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_21", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_21", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_21", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_21", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_21", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kBandPorts, {shunt(tank()), series(seriesLC()), shunt(tank())});
}
}  // namespace

// Shunt (L2 ∥ C2), series (L1 + C1), shunt (L2 ∥ C2): the series arm joins two halves.
CircuitModule& Module() {
    static BandModule module(texts, drawing, {.C1 = 0.5, .C2 = 1, .L1 = 2, .L2 = 1});
    return module;
}
}  // namespace module_21
