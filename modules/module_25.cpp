#include "module_25.h"

#include <QtGlobal>

#include "families.h"

namespace module_25 {
namespace {
const ModuleTexts texts{
    "module_25",
    QT_TRANSLATE_NOOP3("module_25", "Asymmetric band stop Pi-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_25", "fmin|kHz|lower cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_25", "fmax|kHz|upper cutoff frequency", "message03"),
        QT_TRANSLATE_NOOP3("module_25", "Z|Ω|impedance", "message04"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_25", "C1|nF|capacitor", "message05"),
        QT_TRANSLATE_NOOP3("module_25", "C2|nF|capacitor", "message06"),
        QT_TRANSLATE_NOOP3("module_25", "L1|µH|inductor", "message07"),
        QT_TRANSLATE_NOOP3("module_25", "L2|µH|inductor", "message08"),
    }},
};
}  // namespace

// Values of the band-pass Pi; drawn with every arm doubled so they stop fmin to fmax.
CircuitModule& Module() {
    static BandModule module(texts, {.C1 = 0.5, .C2 = 1, .L1 = 2, .L2 = 1});
    return module;
}
}  // namespace module_25
