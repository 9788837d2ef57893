#include "module_10.h"

#include <QtGlobal>

#include "families.h"

namespace module_10 {
namespace {
const ModuleTexts texts{
    "module_10",
    QT_TRANSLATE_NOOP3("module_10", "Asymmetric low pass Pi-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_10", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_10", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_10", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_10", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Shunt C, series L, shunt C: the series arm joins two half-section L's.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .scale = kToNano},
                                             {.base = OutputRule::L, .num = 2, .scale = kToMicro}});
    return module;
}
}  // namespace module_10
