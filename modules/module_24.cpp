#include "module_24.h"

#include <QtGlobal>

#include "families.h"

namespace module_24 {
namespace {
const ModuleTexts texts{
    "module_24",
    QT_TRANSLATE_NOOP3("module_24", "Asymmetric band stop T-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_24", "fmin|kHz|lower cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_24", "fmax|kHz|upper cutoff frequency", "message03"),
        QT_TRANSLATE_NOOP3("module_24", "Z|Ω|impedance", "message04"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_24", "C1|nF|capacitor", "message05"),
        QT_TRANSLATE_NOOP3("module_24", "C2|nF|capacitor", "message06"),
        QT_TRANSLATE_NOOP3("module_24", "L1|µH|inductor", "message07"),
        QT_TRANSLATE_NOOP3("module_24", "L2|µH|inductor", "message08"),
    }},
};
}  // namespace

// Series (L2 ∥ C2), shunt (L1 + C1), series (L2 ∥ C2): the shunt arm joins two halves.
CircuitModule& Module() {
    static BandModule module(texts, {.C1 = 2, .C2 = 1, .L1 = 0.5, .L2 = 1});
    return module;
}
}  // namespace module_24
