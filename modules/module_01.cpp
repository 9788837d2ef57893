#include "module_01.h"

#include <QtGlobal>
#include <numbers>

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
// Works directly in kΩ, MHz, pF and µH; the constants carry the unit scaling.
class Collins : public CircuitModule {
public:
    using CircuitModule::CircuitModule;

protected:
    // Matches only downwards; a NaN compares false and is refused here too.
    bool AcceptsInputs(const Values& in) const override { return in[0] >= in[1]; }

    void Compute(const Values& in, Values& out) const override {
        const Checked Z1 = in[0], Z2 = in[1], f = in[2];
        const Checked Q = in[3] == 0.0 ? 12.0 : in[3];  // the usual loaded Q when none is given
        const Checked C1 = Checked(2000.0) / (f * Z1);
        const Checked C2 = C1 / sqrt(Z1 / Z2);
        const Checked twoPiF = Checked(kTwoPi) * f;
        // The empirical formula A holds for large ratios at high Q only.
        const bool formulaA = in[0] >= 10.0 * in[1] && Q >= 10.0;
        const Checked L =
            formulaA ? sqrt(Z1 * Z2) * C1 * Z1 / 145.0 + Checked(13.0) * Z1 / f
                     : (twoPiF * C2 * Z1 * Z2 + Z1 * Q) / (twoPiF * (Q * Q + 1.0));
        out[0] = C1.value();
        out[1] = C2.value();
        out[2] = L.value();
    }
};
}  // namespace

CircuitModule& Module() {
    static Collins module(texts);
    return module;
}
}  // namespace module_01
