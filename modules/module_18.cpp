#include "module_18.h"

#include <QtGlobal>

#include "families.h"

namespace module_18 {
namespace {
const ModuleTexts texts{
    "module_18",
    QT_TRANSLATE_NOOP3("module_18", "Symmetric high pass Pi-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_18", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_18", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_18", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_18", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Balanced Pi: the series C splits between the two lines; values as the L-section.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToNano},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_18
