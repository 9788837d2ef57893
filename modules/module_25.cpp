// Asymmetric band stop Pi-section filter (ModuleIndex 24): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_25 {
namespace {
const ModuleTexts texts{
    "module_25",
    QT_TRANSLATE_NOOP3("module_25", "Asymmetric band stop Pi-section filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_25", "fmin|kHz|lower cutoff frequency", "message02"), "fmin",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_25", "fmax|kHz|upper cutoff frequency", "message03"), "fmax",
         units::kiloHertz},
        {QT_TRANSLATE_NOOP3("module_25", "Z|Ω|impedance", "message04"), "Z", units::ohm},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_25", "C1|nF|capacitor", "message05"), "C1", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_25", "C2|nF|capacitor", "message06"), "C2", units::nanoFarad},
        {QT_TRANSLATE_NOOP3("module_25", "L1|µH|inductor", "message07"), "L1", units::microHenry},
        {QT_TRANSLATE_NOOP3("module_25", "L2|µH|inductor", "message08"), "L2", units::microHenry},
    }},
};

// The band-pass Pi values stop the whole band only with every arm doubled.
circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kBandPorts,
                   {shunt(inParallel({seriesLC(), seriesLC()})), series(inSeries({tank(), tank()})),
                    shunt(inParallel({seriesLC(), seriesLC()}))});
}
}  // namespace

// Values of the band-pass Pi; drawn with every arm doubled so they stop fmin to fmax.
CircuitModule& Module() {
    static BandModule module(texts, drawing, {.C1 = 0.5, .C2 = 1, .L1 = 2, .L2 = 1});
    return module;
}
}  // namespace module_25
