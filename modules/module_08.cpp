#include "module_08.h"

#include <QtGlobal>

#include "families.h"

namespace module_08 {
namespace {
const ModuleTexts texts{
    "module_08",
    QT_TRANSLATE_NOOP3("module_08", "Two way crossover filter #6", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_08", "f|kHz|crossover frequency", "message02"),
        QT_TRANSLATE_NOOP3("module_08", "Z|Ω|impedance", "message03"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_08", "C1|µF|capacitor", "message04"),
        QT_TRANSLATE_NOOP3("module_08", "C2|µF|capacitor", "message06"),
        QT_TRANSLATE_NOOP3("module_08", "C3|µF|capacitor", "message07"),
        QT_TRANSLATE_NOOP3("module_08", "L1|µH|inductor", "message08"),
        QT_TRANSLATE_NOOP3("module_08", "L2|µH|inductor", "message09"),
        QT_TRANSLATE_NOOP3("module_08", "L3|µH|inductor", "message10"),
    }},
};
}  // namespace

// Third-order series, the dual of #5. C2 = 1/(4πFZ) and L3 = 0.625·Z/W.
CircuitModule& Module() {
    static SingleCutoffModule module(texts,
                                     {{.base = OutputRule::C, .scale = kToMicro},
                                      {.base = OutputRule::C, .scale = kToMicro, .fourPiF = true},
                                      {.base = OutputRule::C, .num = 1.6, .scale = kToMicro},
                                      {.base = OutputRule::L, .scale = kToMicro},
                                      {.base = OutputRule::L, .num = 2, .scale = kToMicro},
                                      {.base = OutputRule::L, .mul = 0.625, .scale = kToMicro}});
    return module;
}
}  // namespace module_08
