#include "module_26.h"

#include <QtGlobal>

#include "families.h"

namespace module_26 {
namespace {
const ModuleTexts texts{
    "module_26",
    QT_TRANSLATE_NOOP3("module_26", "Symmetric band stop T-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_26", "fmin|kHz|lower cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_26", "fmax|kHz|upper cutoff frequency", "message03"),
        QT_TRANSLATE_NOOP3("module_26", "Z|Ω|impedance", "message04"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_26", "C1|nF|capacitor", "message05"),
        QT_TRANSLATE_NOOP3("module_26", "C2|nF|capacitor", "message06"),
        QT_TRANSLATE_NOOP3("module_26", "L1|µH|inductor", "message07"),
        QT_TRANSLATE_NOOP3("module_26", "L2|µH|inductor", "message08"),
    }},
};
}  // namespace

// Balanced T: twice the L-section's capacitors, half its inductors.
CircuitModule& Module() {
    static BandModule module(texts, {.C1 = 2, .C2 = 2, .L1 = 0.5, .L2 = 0.5});
    return module;
}
}  // namespace module_26
