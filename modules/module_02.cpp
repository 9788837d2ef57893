#include "module_02.h"

#include <QtGlobal>

#include "families.h"

namespace module_02 {
namespace {
const ModuleTexts texts{
    "module_02",
    QT_TRANSLATE_NOOP3("module_02", "Seefried impedance transformer", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_02", "Z1|Ω|input impedance", "message02"),
        QT_TRANSLATE_NOOP3("module_02", "Z2|Ω|output impedance", "message03"),
        QT_TRANSLATE_NOOP3("module_02", "f|MHz|frequency", "message04"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_02", "C|pF|capacitor", "message05"),
        QT_TRANSLATE_NOOP3("module_02", "L|µH|inductors", "message06"),
    }},
};

// A lumped quarter-wave line: series L, shunt C, series L.
class Seefried : public GuardedModule<Seefried> {
public:
    using GuardedModule::GuardedModule;

    template <class T>
    static void run(const Values& in, Values& out) {
        const auto v = seefriedTransformer<T>(in[0], in[1], in[2]);
        out[0] = value(v.C);
        out[1] = value(v.L);
    }
};
}  // namespace

CircuitModule& Module() {
    static Seefried module(texts);
    return module;
}
}  // namespace module_02
