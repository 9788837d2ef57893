#include "module_01.h"

#include <QtGlobal>

#include "families.h"

namespace module_01 {
namespace {
const ModuleTexts texts{
    "module_01",
    QT_TRANSLATE_NOOP3("module_01", "Collins-filter", "message01"),
    {{
        QT_TRANSLATE_NOOP3("module_01", "Z1|kΩ|input impedance", "message02"),
        QT_TRANSLATE_NOOP3("module_01", "Z2|kΩ|output impedance", "message03"),
        QT_TRANSLATE_NOOP3("module_01", "f|MHz|frequency", "message04"),
        QT_TRANSLATE_NOOP3("module_01", "Q| |quality factor", "message05"),
    }},
    {{
        QT_TRANSLATE_NOOP3("module_01", "C1|pF|capacitor", "message06"),
        QT_TRANSLATE_NOOP3("module_01", "C2|pF|capacitor", "message07"),
        QT_TRANSLATE_NOOP3("module_01", "L|µH|inductor", "message08"),
    }},
};

// Pi network from the high impedance Z1 down to Z2: C1 across Z1, series L, C2 across Z2.
class Collins : public GuardedModule<Collins> {
public:
    using GuardedModule::GuardedModule;

    template <class T>
    static void run(const Values& in, Values& out) {
        const auto v = collinsFilter<T>(in[0], in[1], in[2], in[3]);
        out[0] = value(v.C1);
        out[1] = value(v.C2);
        out[2] = value(v.L);
    }

protected:
    // Matches only downwards; a NaN compares false and is refused here too.
    bool AcceptsInputs(const Values& in) const override { return in[0] >= in[1]; }
};
}  // namespace

CircuitModule& Module() {
    static Collins module(texts);
    return module;
}
}  // namespace module_01
