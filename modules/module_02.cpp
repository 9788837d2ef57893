// Seefried impedance transformer (ModuleIndex 1): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_02 {
namespace {
const ModuleTexts texts{
    "module_02",
    QT_TRANSLATE_NOOP3("module_02", "Seefried impedance transformer", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_02", "Z1|Ω|input impedance", "message02"), "Z1", units::ohm},
        {QT_TRANSLATE_NOOP3("module_02", "Z2|Ω|output impedance", "message03"), "Z2", units::ohm},
        {QT_TRANSLATE_NOOP3("module_02", "f|MHz|frequency", "message04"), "f", units::megaHertz},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_02", "C|pF|capacitor", "message05"), "C", units::picoFarad},
        {QT_TRANSLATE_NOOP3("module_02", "L|µH|inductors", "message06"), "L", units::microHenry},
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

constexpr circuit::Ports kPorts{.source = 0, .load = 1, .frequencies = {2}};

// A lumped quarter-wave line: L in series on both sides of C.
circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kPorts, {series(L("L", 1)), shunt(C("C", 0)), series(L("L", 1))});
}
}  // namespace

CircuitModule& Module() {
    static Seefried module(texts, drawing, {50, 200, 7});
    return module;
}
}  // namespace module_02
