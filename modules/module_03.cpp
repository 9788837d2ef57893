#include "module_03.h"

#include <QtGlobal>

#include "families.h"

namespace module_03 {
namespace {
const ModuleTexts texts{
    "module_03",
    QT_TRANSLATE_NOOP3("module_03", "Two way crossover filter #1", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_03", "f|kHz|crossover frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_03", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_03", "C|µF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_03", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// First-order parallel: C in series with the tweeter, L in series with the woofer.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToMicro},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_03
