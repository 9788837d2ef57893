#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "circuitmodule.h"
#include "driver.h"

// The circuit of each module as drawn: a ladder of series and shunt arms, each arm a tree of
// series and parallel groups of elements. The drawings, the frequency response, the netlist and
// the parts list are all made from this one description.
namespace circuit {

enum class Kind {
    Section,            // a filter section or a matching network between two terminations
    ParallelCrossover,  // both driver branches across the amplifier
    SeriesCrossover,    // tweeter section over woofer section, in series across the amplifier
};

enum class ElementType { Inductor, Capacitor, Driver };

// One drawn part. An inductor or capacitor takes the value of output slot `slot`; a driver
// (loudspeaker) has the impedance Z of the crossover and `slot` is unused.
struct Element {
    ElementType type = ElementType::Inductor;
    QString symbol;  // "L1", "C", … as labelled; "tweeter" or "woofer" for a driver
    Slot slot = 0;
};

// An element, or elements in series, or branches in parallel.
struct Group {
    enum class Shape { Single, Series, Parallel } shape = Shape::Single;
    Element element;           // Single only
    std::vector<Group> parts;  // Series and Parallel
};

// Where an arm sits: in the signal line, or from the signal line to the return line.
enum class Place { Series, Shunt };

struct Arm {
    Place place = Place::Series;
    Group group;
};

using Ladder = std::vector<Arm>;

// A termination: the port label and the input slot holding its impedance.
struct Termination {
    QString label;  // "Z", "Z1", "Z2"
    Slot slot = 0;
};

struct Circuit {
    ModuleIndex index = 0;
    Kind kind = Kind::Section;
    // Sections: each series arm drawn in both lines, the shunt arms between the lines.
    bool balanced = false;
    Ladder arms;               // sections only
    Ladder tweeter, woofer;    // crossovers only; each ends with its driver as a shunt arm
    Termination source, load;  // sections: Z or Z1 at the input, Z or Z2 at the output;
                               // crossovers: both are the drivers' Z (the amplifier is ideal)
    // Crossovers: the tweeter's leads are swapped (its + terminal on the return line), the way
    // round that gives the flatter summed response.
    bool tweeterReversed = false;
    // The input slots of the design frequencies: f, or fmin and fmax.
    std::vector<Slot> frequencySlots;
};

// The description of module `index` (0 to 25); nullptr above 25.
const Circuit* circuitOf(ModuleIndex index);

bool isCrossover(const Circuit& c);

// One line of the parts list: an output slot's element and how many copies the drawing shows.
struct PartCount {
    QString symbol;
    ElementType type = ElementType::Inductor;  // Inductor or Capacitor
    Slot slot = 0;
    int count = 0;
};

// Every inductor and capacitor of the drawing, one line per output slot, in slot order.
std::vector<PartCount> partList(const Circuit& c);

// How many SI units one of `unit` is: "nF" 1e-9, "µH" 1e-6, "mH" 1e-3, "kΩ" 1e3, "MHz" 1e6, …;
// nullopt for a unit it does not know (an empty one or " " counts as 1).
std::optional<double> siScale(const QString& unit);

// The unit field of a "symbol|unit|description" descriptor.
QString descriptorUnit(const QString& descriptor);

// A circuit with numbers: the element values and terminations in SI units, taken from a
// module's inputs and outputs. valid is false when a unit is unknown or a needed value is not
// finite; the analysis then computes nothing.
struct Design {
    const Circuit* circuit = nullptr;
    std::array<double, kSlots> elementValue{};  // by output slot: henries or farads
    double sourceOhms = 0;                      // sections: source termination
    double loadOhms = 0;                        // sections: load; crossovers: each driver
    std::vector<double> designHz;               // f, or fmin and fmax, as entered
    QString frequencyUnit;                      // the module's own: "kHz" or "MHz"
    double frequencyScale = 1;                  // hertz per frequencyUnit
    bool valid = false;
    // Crossovers: the drivers as modelled, with their Zobel and L-pad. The default is two
    // resistors of loadOhms, the drivers the calculators size for.
    drivers::Setup loudspeakers;
};

// The design from explicit input and output values in the units of the module's descriptors.
Design designOf(ModuleIndex index, const std::array<double, kSlots>& inputs,
                const std::array<double, kSlots>& outputs);
// The design from what the module holds now (its stored inputs and last outputs).
Design currentDesign(ModuleIndex index);

// The description as JSON: {"module": "module_06", "index": 5, "kind": "parallel", …}.
QJsonObject circuitJson(const Circuit& c);
// All 26 descriptions: {"circuits": [ … ]}.
QJsonDocument circuitsJson();

}  // namespace circuit
