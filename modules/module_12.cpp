#include "module_12.h"

#include <QtGlobal>

#include "families.h"

namespace module_12 {
namespace {
const ModuleTexts texts{
    "module_12",
    QT_TRANSLATE_NOOP3("module_12", "Symmetric low pass T-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_12", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_12", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_12", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_12", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Balanced T: each line's series arm splits into two L's of half the value.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .num = 2, .scale = kToNano},
                                             {.base = OutputRule::L, .div = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_12
