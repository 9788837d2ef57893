#include "module_14.h"

#include <QtGlobal>

#include "families.h"

namespace module_14 {
namespace {
const ModuleTexts texts{
    "module_14",
    QT_TRANSLATE_NOOP3("module_14", "Asymmetric high pass L-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_14", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_14", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_14", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_14", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Half section: series C, then shunt L.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToNano},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_14
