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

Design designFor(const Circuit& c, const std::array<double, kSlots>& inputs,
                 const std::array<double, kSlots>& outputs);

// The flatter of the two ways round: the smaller spread of the summed level over f/30 … 30·f,
// at the module's typical design. Every crossover's values scale with f and Z, so the choice
// holds for every design. A tie keeps the tweeter in phase.
bool flatterReversed(const Circuit& c) {
    const CircuitModule* module = commonproc::ModuleAt(c.index);
    if (!module) return false;
    const CircuitModule::Values& in = module->TypicalInputs();
    CircuitModule::Values out{};
    module->ComputeUnguarded(in, out);
    const Design d = designFor(c, in, out);
    if (d.designHz.empty()) return false;
    const double f = d.designHz.front();
    std::vector<double> hz;
    for (int k = 0; k <= 300; ++k) hz.push_back(f / 30.0 * std::pow(900.0, k / 300.0));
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
            const CircuitModule& module = *commonproc::ModuleAt(ModuleIndex(i));
            Circuit& c = out[i];
            c = module.Drawing();
            c.index = ModuleIndex(i);
            // A port is labelled by the input that sets its impedance.
            c.source.label = module.Input(c.source.slot).symbolText();
            c.load.label = module.Input(c.load.slot).symbolText();
            if (isCrossover(c)) c.tweeterReversed = flatterReversed(c);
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

namespace {
Design designFor(const Circuit& c, const std::array<double, kSlots>& inputs,
                 const std::array<double, kSlots>& outputs) {
    Design d;
    d.circuit = &c;
    const CircuitModule* module = commonproc::ModuleAt(c.index);
    if (!module) return d;
    auto input = [&](Slot slot) { return inputs[slot] * module->Input(slot).unit.si; };
    bool ok = true;
    for (const PartCount& pc : partList(c)) {
        d.elementValue[pc.slot] = outputs[pc.slot] * module->Output(pc.slot).unit.si;
        // ∞ is an ideal short or open, which the analysis handles; NaN is no value at all.
        ok = ok && !std::isnan(d.elementValue[pc.slot]);
    }
    d.sourceOhms = input(c.source.slot);
    d.loadOhms = input(c.load.slot);
    ok = ok && usable(d.sourceOhms) && usable(d.loadOhms) && d.sourceOhms != 0 && d.loadOhms != 0;
    for (Slot slot : c.frequencySlots) {
        d.designHz.push_back(input(slot));
        ok = ok && usable(d.designHz.back());
    }
    if (!c.frequencySlots.empty()) {
        const Unit& unit = module->Input(c.frequencySlots[0]).unit;
        d.frequencyUnit = QString::fromUtf8(unit.sign);
        d.frequencyScale = unit.si;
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
