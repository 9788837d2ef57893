#include "module_04.h"

#include <QtGlobal>

#include "families.h"

namespace module_04 {
namespace {
const ModuleTexts texts{
    "module_04",
    QT_TRANSLATE_NOOP3("module_04", "Two way crossover filter #2", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_04", "f|kHz|crossover frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_04", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_04", "C|µF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_04", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// First-order series: L across the tweeter, C across the woofer; same values as #1.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToMicro},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_04
