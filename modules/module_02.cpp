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

// A lumped quarter-wave line of impedance √(Z1·Z2): series L, shunt C, series L.
// Ω over MHz gives µH; one over MHz·Ω gives µF, times 10⁶ pF.
class Seefried : public CircuitModule {
public:
    using CircuitModule::CircuitModule;

protected:
    void Compute(const Values& in, Values& out) const override {
        const Checked Z1 = in[0], Z2 = in[1], f = in[2];
        const Checked Z = sqrt(Z1 * Z2);
        const Checked twoPiF = Checked(kTwoPi) * f;
        const Checked L = Z / twoPiF;
        const Checked C = Checked(1000000.0) / (twoPiF * Z);
        out[0] = C.value();
        out[1] = L.value();
    }
};
}  // namespace

CircuitModule& Module() {
    static Seefried module(texts);
    return module;
}
}  // namespace module_02
