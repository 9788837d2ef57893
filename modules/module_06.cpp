#include "module_06.h"

#include <QtGlobal>

#include "families.h"

namespace module_06 {
namespace {
const ModuleTexts texts{
    "module_06",
    QT_TRANSLATE_NOOP3("module_06", "Two way crossover filter #4", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_06", "f|kHz|crossover frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_06", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_06", "C|µF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_06", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Second-order parallel Butterworth: each L position holds two inductors L in series.
CircuitModule& Module() {
    static SingleCutoffModule module(
        texts, {{.base = OutputRule::C, .div = std::numbers::sqrt2, .scale = kToMicro},
                {.base = OutputRule::L, .div = std::numbers::sqrt2, .scale = kToMicro}});
    return module;
}
}  // namespace module_06
