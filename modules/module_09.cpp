#include "module_09.h"

#include <QtGlobal>

#include "families.h"

namespace module_09 {
namespace {
const ModuleTexts texts{
    "module_09",
    QT_TRANSLATE_NOOP3("module_09", "Asymmetric low pass L-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_09", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_09", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_09", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_09", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Half section: series L, then shunt C.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToNano},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_09
