#include "module_21.h"

#include <QtGlobal>

#include "families.h"

namespace module_21 {
namespace {
const ModuleTexts texts{
    "module_21",
    QT_TRANSLATE_NOOP3("module_21", "Asymmetric band pass Pi-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_21", "fmin|kHz|lower cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_21", "fmax|kHz|upper cutoff frequency", "message03"),
        QT_TRANSLATE_NOOP3("module_21", "Z|Ω|impedance", "message04"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_21", "C1|nF|capacitor", "message05"),
        QT_TRANSLATE_NOOP3("module_21", "C2|nF|capacitor", "message06"),
        QT_TRANSLATE_NOOP3("module_21", "L1|µH|inductor", "message07"),
        QT_TRANSLATE_NOOP3("module_21", "L2|µH|inductor", "message08"),
    }},
};
}  // namespace

// Shunt (L2 ∥ C2), series (L1 + C1), shunt (L2 ∥ C2): the series arm joins two halves.
CircuitModule& Module() {
    static BandModule module(texts, {.C1 = 0.5, .C2 = 1, .L1 = 2, .L2 = 1});
    return module;
}
}  // namespace module_21
