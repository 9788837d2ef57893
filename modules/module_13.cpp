#include "module_13.h"

#include <QtGlobal>

#include "families.h"

namespace module_13 {
namespace {
const ModuleTexts texts{
    "module_13",
    QT_TRANSLATE_NOOP3("module_13", "Symmetric low pass Pi-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_13", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_13", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_13", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_13", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Balanced Pi: the series L splits between the two lines; values as the L-section.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToNano},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_13
