#include "module_16.h"

#include <QtGlobal>

#include "families.h"

namespace module_16 {
namespace {
const ModuleTexts texts{
    "module_16",
    QT_TRANSLATE_NOOP3("module_16", "Asymmetric high pass Pi-section filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_16", "f|kHz|cutoff frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_16", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_16", "C|nF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_16", "L|µH|inductor", "message05"),
    }},
};
}  // namespace

// Shunt L, series C, shunt L: the series arm joins two half-section C's in series.
CircuitModule& Module() {
    static SingleCutoffModule module(texts, {{.base = OutputRule::C, .div = 2, .scale = kToNano},
                                             {.base = OutputRule::L, .scale = kToMicro}});
    return module;
}
}  // namespace module_16
