#include "module_11.h"

#include <QtGlobal>

#include "families.h"

namespace module_11 {
namespace {
const ModuleTexts texts{
    "module_11",
    QT_TRANSLATE_NOOP3("module_11", "Asymmetric low pass T-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_11", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_11", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_11", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_11", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Series L, shunt C, series L: the shunt arm joins two half-section C's.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .num = 2, .scale = kToNano},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_11
