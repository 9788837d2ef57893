// Collins-filter (ModuleIndex 0): texts, formulas and circuit.
#include <QtGlobal>

#include "families.h"
#include "modulelist.h"

namespace module_01 {
namespace {
const ModuleTexts texts{
    "module_01",
    QT_TRANSLATE_NOOP3("module_01", "Collins-filter", "message01"),
    {{
        {QT_TRANSLATE_NOOP3("module_01", "Z1|kΩ|input impedance", "message02"), "Z1",
         units::kiloOhm},
        {QT_TRANSLATE_NOOP3("module_01", "Z2|kΩ|output impedance", "message03"), "Z2",
         units::kiloOhm},
        {QT_TRANSLATE_NOOP3("module_01", "f|MHz|frequency", "message04"), "f", units::megaHertz},
        {QT_TRANSLATE_NOOP3("module_01", "Q| |quality factor", "message05"), "Q", units::none},
    }},
    {{
        {QT_TRANSLATE_NOOP3("module_01", "C1|pF|capacitor", "message06"), "C1", units::picoFarad},
        {QT_TRANSLATE_NOOP3("module_01", "C2|pF|capacitor", "message07"), "C2", units::picoFarad},
        {QT_TRANSLATE_NOOP3("module_01", "L|µH|inductor", "message08"), "L", units::microHenry},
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

constexpr circuit::Ports kPorts{.source = 0, .load = 1, .frequencies = {2}};

// C1 across the high-impedance Z1 side, L in series, C2 across Z2.
circuit::Circuit drawing() {
    using namespace circuit::draw;
    return section(kPorts, {shunt(C("C1", 0)), series(L("L", 2)), shunt(C("C2", 1))});
}
}  // namespace

CircuitModule& Module() {
    static Collins module(texts, drawing, {5, 0.05, 3.5, 0});
    return module;
}
}  // namespace module_01
