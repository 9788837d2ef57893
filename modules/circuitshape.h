#pragma once

#include <QString>
#include <array>
#include <vector>

#include "circuitmodule.h"

// The circuit of a calculator as drawn: a ladder of series and shunt arms, each arm a tree of
// series and parallel groups of elements. Each module declares its own beside its formulas; the
// circuit engine (circuit/) makes the response, the netlist and the parts list from it.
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

// A termination: the port label (the symbol of its input) and the input slot holding its
// impedance.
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

// Where a module's inputs enter its circuit: the input slots of the source (or amplifier) and
// load (or each driver) impedance, and of the design frequencies.
struct Ports {
    Slot source = 0;
    Slot load = 0;
    std::array<Slot, 2> frequencies{};  // f, or fmin and fmax
    int frequencyCount = 1;
};

// What the module files draw with. The port labels, the module's index and the tweeter's
// polarity are the circuit engine's to fill in.
namespace draw {

Group L(const char* symbol, Slot slot);
Group C(const char* symbol, Slot slot);
Group inSeries(std::vector<Group> parts);
Group inParallel(std::vector<Group> parts);
Arm series(Group group);
Arm shunt(Group group);

Circuit section(const Ports& ports, Ladder arms);
// Each series arm in both lines.
Circuit balancedSection(const Ports& ports, Ladder arms);
// Each branch gets its driver as its last, shunt, arm.
Circuit parallelCrossover(const Ports& ports, Ladder tweeter, Ladder woofer);
Circuit seriesCrossover(const Ports& ports, Ladder tweeter, Ladder woofer);

}  // namespace draw
}  // namespace circuit
