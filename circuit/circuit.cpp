#include "circuit.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <map>

#include "analysis.h"
#include "moduletable.h"

namespace circuit {
namespace {

using Shape = Group::Shape;

Group element(ElementType type, const char* symbol, Slot slot) {
    Group g;
    g.element = {type, QString::fromUtf8(symbol), slot};
    return g;
}
Group L(const char* symbol, Slot slot) {
    return element(ElementType::Inductor, symbol, slot);
}
Group C(const char* symbol, Slot slot) {
    return element(ElementType::Capacitor, symbol, slot);
}
Group driver(const char* name) {
    return element(ElementType::Driver, name, 0);
}
Group ser(std::vector<Group> parts) {
    return {Shape::Series, {}, std::move(parts)};
}
Group par(std::vector<Group> parts) {
    return {Shape::Parallel, {}, std::move(parts)};
}
Arm s(Group g) {
    return {Place::Series, std::move(g)};
}
Arm p(Group g) {
    return {Place::Shunt, std::move(g)};
}

// Output slots of the families: C, L for the single-cutoff sections; C1, C2, L1, L2 for the band
// sections.
Group Cs() {
    return C("C", 0);
}
Group Ls() {
    return L("L", 1);
}
Group seriesLC() {
    return ser({L("L1", 2), C("C1", 0)});
}  // series resonant arm
Group tank() {
    return par({L("L2", 3), C("C2", 1)});
}  // parallel resonant arm

Circuit section(ModuleIndex index, Ladder arms, bool balanced = false) {
    Circuit c;
    c.index = index;
    c.kind = Kind::Section;
    c.balanced = balanced;
    c.arms = std::move(arms);
    return c;
}

Circuit crossover(ModuleIndex index, Kind kind, Ladder tweeter, Ladder woofer) {
    Circuit c;
    c.index = index;
    c.kind = kind;
    c.tweeter = std::move(tweeter);
    c.woofer = std::move(woofer);
    c.tweeter.push_back(p(driver("tweeter")));
    c.woofer.push_back(p(driver("woofer")));
    c.source = c.load = {"Z", 1};
    c.frequencySlots = {0};
    return c;
}

Circuit build(ModuleIndex index) {
    constexpr Kind kPar = Kind::ParallelCrossover;
    constexpr Kind kSer = Kind::SeriesCrossover;
    Circuit c;
    switch (index + 1) {
        // Collins: C1 across the high-impedance Z1 side, L in series, C2 across Z2.
        case 1:
            c = section(index, {p(C("C1", 0)), s(L("L", 2)), p(C("C2", 1))});
            break;
        // Seefried: a lumped quarter-wave line, L in series on both sides of C.
        case 2:
            c = section(index, {s(L("L", 1)), p(C("C", 0)), s(L("L", 1))});
            break;
        case 3:
            c = crossover(index, kPar, {s(C("C", 0))}, {s(L("L", 1))});
            break;
        case 4:
            c = crossover(index, kSer, {p(L("L", 1))}, {p(C("C", 0))});
            break;
        case 5:
            c = crossover(index, kSer, {p(L("L1", 1))}, {p(C("C", 0)), s(L("L2", 2))});
            break;
        // Two inductors per position: one alone would cross the drivers over at 1.41·f.
        case 6:
            c = crossover(index, kPar, {s(C("C", 0)), p(ser({L("L", 1), L("L", 1)}))},
                          {s(ser({L("L", 1), L("L", 1)})), p(C("C", 0))});
            break;
        case 7:
            c = crossover(index, kPar, {s(C("C2", 1)), p(L("L2", 4)), s(C("C1", 0))},
                          {s(L("L1", 3)), p(C("C3", 2)), s(L("L3", 5))});
            break;
        case 8:
            c = crossover(index, kSer, {p(L("L3", 5)), s(C("C1", 0)), p(L("L2", 4))},
                          {p(C("C3", 2)), s(L("L1", 3)), p(C("C2", 1))});
            break;
        case 9:
            c = section(index, {s(Ls()), p(Cs())});
            break;
        case 10:
            c = section(index, {p(Cs()), s(Ls()), p(Cs())});
            break;
        case 11:
            c = section(index, {s(Ls()), p(Cs()), s(Ls())});
            break;
        case 12:
            c = section(index, {s(Ls()), p(Cs()), s(Ls())}, true);
            break;
        case 13:
            c = section(index, {p(Cs()), s(Ls()), p(Cs())}, true);
            break;
        case 14:
            c = section(index, {s(Cs()), p(Ls())});
            break;
        case 15:
            c = section(index, {s(Cs()), p(Ls()), s(Cs())});
            break;
        case 16:
            c = section(index, {p(Ls()), s(Cs()), p(Ls())});
            break;
        case 17:
            c = section(index, {s(Cs()), p(Ls()), s(Cs())}, true);
            break;
        case 18:
            c = section(index, {p(Ls()), s(Cs()), p(Ls())}, true);
            break;
        case 19:
            c = section(index, {s(seriesLC()), p(tank())});
            break;
        case 20:
            c = section(index, {s(seriesLC()), p(tank()), s(seriesLC())});
            break;
        case 21:
            c = section(index, {p(tank()), s(seriesLC()), p(tank())});
            break;
        case 22:
            c = section(index, {s(seriesLC()), p(tank()), s(seriesLC())}, true);
            break;
        case 23:
            c = section(index, {s(tank()), p(seriesLC())});
            break;
        case 24:
            c = section(index, {s(tank()), p(seriesLC()), s(tank())});
            break;
        // The band-pass Pi values stop the whole band only with every arm doubled.
        case 25:
            c = section(index, {p(par({seriesLC(), seriesLC()})), s(ser({tank(), tank()})),
                                p(par({seriesLC(), seriesLC()}))});
            break;
        case 26:
            c = section(index, {s(tank()), p(seriesLC()), s(tank())}, true);
            break;
        default:
            return c;
    }
    if (c.kind == Kind::Section) {
        if (index == 0 || index == 1) {
            c.source = {"Z1", 0};
            c.load = {"Z2", 1};
            c.frequencySlots = {2};
        } else if (index <= 17) {
            c.source = c.load = {"Z", 1};
            c.frequencySlots = {0};
        } else {
            c.source = c.load = {"Z", 2};
            c.frequencySlots = {0, 1};
        }
    }
    return c;
}

Design designFor(const Circuit& c, const std::array<double, kSlots>& inputs,
                 const std::array<double, kSlots>& outputs);

// The flatter of the two ways round: the smaller spread of the summed level over f/30 … 30·f,
// at a typical design (3 kHz, 8 Ω). Every crossover's values scale with f and Z, so the choice
// holds for every design. A tie keeps the tweeter in phase.
bool flatterReversed(const Circuit& c) {
    CircuitModule* module = commonproc::ModuleAt(c.index);
    if (!module) return false;
    CircuitModule::Values in{}, out{};
    in[0] = 3;
    in[1] = 8;
    module->ComputeUnguarded(in, out);
    const Design d = designFor(c, in, out);
    std::vector<double> hz;
    for (int k = 0; k <= 300; ++k) hz.push_back(3000.0 / 30.0 * std::pow(900.0, k / 300.0));
    auto spread = [&](bool reversed) {
        double lo = kLevelLimitDb, hi = -kLevelLimitDb;
        for (const ResponsePoint& r : analyse(d, hz, reversed)) {
            lo = std::min(lo, r.sumDb);
            hi = std::max(hi, r.sumDb);
        }
        return hi - lo;
    };
    return spread(true) < spread(false) - 0.01;
}

const std::array<Circuit, commonproc::kModuleCount>& all() {
    static const std::array<Circuit, commonproc::kModuleCount> circuits = [] {
        std::array<Circuit, commonproc::kModuleCount> out;
        for (int i = 0; i < commonproc::kModuleCount; ++i) {
            out[i] = build(ModuleIndex(i));
            if (isCrossover(out[i])) out[i].tweeterReversed = flatterReversed(out[i]);
        }
        return out;
    }();
    return circuits;
}

void countParts(const Group& g, std::map<Slot, PartCount>& parts) {
    if (g.shape != Shape::Single) {
        for (const Group& part : g.parts) countParts(part, parts);
        return;
    }
    if (g.element.type == ElementType::Driver) return;
    PartCount& pc = parts[g.element.slot];
    pc.symbol = g.element.symbol;
    pc.type = g.element.type;
    pc.slot = g.element.slot;
    ++pc.count;
}

QString kindName(Kind k) {
    switch (k) {
        case Kind::Section:
            return "section";
        case Kind::ParallelCrossover:
            return "parallel";
        case Kind::SeriesCrossover:
            return "series";
    }
    return {};
}

QJsonObject groupJson(const Group& g) {
    if (g.shape == Shape::Single) {
        const Element& e = g.element;
        QJsonObject o{{"symbol", e.symbol}};
        switch (e.type) {
            case ElementType::Inductor:
                o["element"] = "L";
                break;
            case ElementType::Capacitor:
                o["element"] = "C";
                break;
            case ElementType::Driver:
                o["element"] = "spk";
                break;
        }
        if (e.type != ElementType::Driver) o["slot"] = e.slot;
        return o;
    }
    QJsonArray parts;
    for (const Group& part : g.parts) parts.append(groupJson(part));
    return {{g.shape == Shape::Series ? "series" : "parallel", parts}};
}

QJsonArray ladderJson(const Ladder& arms) {
    QJsonArray out;
    for (const Arm& a : arms)
        out.append(QJsonObject{{"place", a.place == Place::Series ? "series" : "shunt"},
                               {"group", groupJson(a.group)}});
    return out;
}

bool usable(double v) {
    return std::isfinite(v);
}

}  // namespace

bool isCrossover(const Circuit& c) {
    return c.kind != Kind::Section;
}

const Circuit* circuitOf(ModuleIndex index) {
    if (index >= commonproc::kModuleCount) return nullptr;
    return &all()[index];
}

std::vector<PartCount> partList(const Circuit& c) {
    std::map<Slot, PartCount> parts;
    for (const Ladder* ladder : {&c.arms, &c.tweeter, &c.woofer})
        for (const Arm& a : *ladder) {
            // A balanced section repeats each series arm in the return line.
            const int copies = c.balanced && a.place == Place::Series ? 2 : 1;
            for (int k = 0; k < copies; ++k) countParts(a.group, parts);
        }
    std::vector<PartCount> out;
    for (auto& [slot, pc] : parts) out.push_back(pc);
    return out;
}

std::optional<double> siScale(const QString& unit) {
    const QString u = unit.trimmed();
    if (u.isEmpty()) return 1.0;
    static const std::map<QString, double> prefixes{
        {"p", 1e-12}, {"n", 1e-9}, {"µ", 1e-6}, {"μ", 1e-6}, {"u", 1e-6},
        {"m", 1e-3},  {"", 1.0},   {"k", 1e3},  {"M", 1e6},  {"G", 1e9}};
    for (const QString base : {"Hz", "Ω", "ohm", "F", "H"}) {
        if (!u.endsWith(base)) continue;
        const auto it = prefixes.find(u.chopped(base.size()));
        if (it != prefixes.end()) return it->second;
    }
    return std::nullopt;
}

QString descriptorUnit(const QString& descriptor) {
    return descriptor.section('|', 1, 1);
}

namespace {
Design designFor(const Circuit& c, const std::array<double, kSlots>& inputs,
                 const std::array<double, kSlots>& outputs) {
    Design d;
    d.circuit = &c;
    const CircuitModule* module = commonproc::ModuleAt(c.index);
    if (!module) return d;
    auto input = [&](Slot slot) -> std::optional<double> {
        const auto scale = siScale(descriptorUnit(module->GetInputDescriptor(slot)));
        if (!scale) return std::nullopt;
        return inputs[slot] * *scale;
    };
    bool ok = true;
    for (const PartCount& pc : partList(c)) {
        const auto scale = siScale(descriptorUnit(module->GetOutputDescriptor(pc.slot)));
        ok = ok && scale.has_value();
        d.elementValue[pc.slot] = scale ? outputs[pc.slot] * *scale : 0.0;
        // ∞ is an ideal short or open, which the analysis handles; NaN is no value at all.
        ok = ok && !std::isnan(d.elementValue[pc.slot]);
    }
    const auto rs = input(c.source.slot), rl = input(c.load.slot);
    ok = ok && rs && rl && usable(*rs) && usable(*rl) && *rs != 0 && *rl != 0;
    d.sourceOhms = rs.value_or(0);
    d.loadOhms = rl.value_or(0);
    for (Slot slot : c.frequencySlots) {
        const auto hz = input(slot);
        ok = ok && hz && usable(*hz);
        d.designHz.push_back(hz.value_or(0));
    }
    if (!c.frequencySlots.empty()) {
        d.frequencyUnit = descriptorUnit(module->GetInputDescriptor(c.frequencySlots[0]));
        d.frequencyScale = siScale(d.frequencyUnit).value_or(1.0);
    }
    d.valid = ok;
    return d;
}
}  // namespace

Design designOf(ModuleIndex index, const std::array<double, kSlots>& inputs,
                const std::array<double, kSlots>& outputs) {
    const Circuit* c = circuitOf(index);
    if (!c) return {};
    return designFor(*c, inputs, outputs);
}

Design currentDesign(ModuleIndex index) {
    const CircuitModule* module = commonproc::ModuleAt(index);
    if (!module) return {};
    std::array<double, kSlots> in{}, out{};
    for (int s = 0; s < kSlots; ++s) {
        in[s] = module->GetInputValue(Slot(s));
        out[s] = module->GetOutputValue(Slot(s));
    }
    return designOf(index, in, out);
}

QJsonObject circuitJson(const Circuit& c) {
    QJsonObject o{{"module", QString("module_%1").arg(c.index + 1, 2, 10, QChar('0'))},
                  {"index", c.index},
                  {"kind", kindName(c.kind)}};
    if (isCrossover(c)) {
        o["branches"] = QJsonArray{ladderJson(c.tweeter), ladderJson(c.woofer)};
        o["tweeterReversed"] = c.tweeterReversed;
    } else {
        o["balanced"] = c.balanced;
        o["ports"] = QJsonArray{c.source.label, c.load.label};
        o["arms"] = ladderJson(c.arms);
    }
    QJsonArray parts;
    for (const PartCount& pc : partList(c))
        parts.append(QJsonObject{{"symbol", pc.symbol},
                                 {"element", pc.type == ElementType::Capacitor ? "C" : "L"},
                                 {"slot", pc.slot},
                                 {"count", pc.count}});
    o["parts"] = parts;
    return o;
}

QJsonDocument circuitsJson() {
    QJsonArray list;
    for (const Circuit& c : all()) list.append(circuitJson(c));
    return QJsonDocument(QJsonObject{{"circuits", list}});
}

}  // namespace circuit
