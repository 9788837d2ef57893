#include "module_17.h"

#include <QtGlobal>

#include "families.h"

namespace module_17 {
namespace {
const ModuleTexts texts{
    "module_17",
    QT_TRANSLATE_NOOP3("module_17", "Symmetric high pass T-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_17", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_17", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_17", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_17", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Balanced T: each line's series C is twice the asymmetric T's.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .num = 2, .scale = kToNano},
                                             {.base = OutputRule::L, .div = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_17
