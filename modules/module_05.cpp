#include "module_05.h"

#include <QtGlobal>

#include "families.h"

namespace module_05 {
namespace {
const ModuleTexts texts{
    "module_05",
    QT_TRANSLATE_NOOP3("module_05", "Two way crossover filter #3", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_05", "f|kHz|crossover frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_05", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_05", "C|µF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_05", "L1|µH|inductor", "message05"),
        QT_TRANSLATE_NOOP3("module_05", "L2|µH|inductor", "message06"),
    }},
};
}  // namespace

// Series sections: L1 across the tweeter; L2 in series with the woofer, C across both.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, {{.base = OutputRule::C, .num = std::numbers::sqrt2, .scale = kToMicro},
                {.base = OutputRule::L, .scale = kToMicro},
                {.base = OutputRule::L, .div = std::numbers::sqrt2, .scale = kToMicro}});
    return module;
}
}  // namespace module_05
