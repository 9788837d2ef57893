#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <array>
#include <vector>

#include "circuitmodule.h"
#include "circuitshape.h"
#include "driver.h"

// The circuit engine's view of each module's drawn circuit (modules/circuitshape.h): the
// response, the netlist and the parts list are all made from this one description.
namespace circuit {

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

// A circuit with numbers: the element values and terminations in SI units, taken from a
// module's inputs and outputs by the units the module declares. valid is false when a needed
// value is not finite; the analysis then computes nothing.
struct Design {
    const Circuit* circuit = nullptr;
    std::array<double, kSlots> elementValue{};  // by output slot: henries or farads
    // By output slot: a wound coil's loss as a resistance in series with each copy of the
    // inductor (its copper's DC resistance, or ωL/Q at a frequency); 0 for an ideal part.
    std::array<double, kSlots> seriesOhms{};
    double sourceOhms = 0;         // sections: source termination
    double loadOhms = 0;           // sections: load; crossovers: each driver
    std::vector<double> designHz;  // f, or fmin and fmax, as entered
    QString frequencyUnit;         // the module's own: "kHz" or "MHz"
    double frequencyScale = 1;     // hertz per frequencyUnit
    bool valid = false;
    // Crossovers: the drivers as modelled, with their Zobel and L-pad. The default is two
    // resistors of loadOhms, the drivers the calculators size for.
    drivers::Setup loudspeakers;
    // The range the user chose to see and export, in hertz; 0 for the module's own (either
    // end alone keeps the other from the module's range). The design check ignores it.
    double chosenLowHz = 0, chosenHighHz = 0;
};

// The design from input and output values in the units of the module's inputs and outputs.
Design designOf(ModuleIndex index, const std::array<double, kSlots>& inputs,
                const std::array<double, kSlots>& outputs);

// The description as JSON: {"module": "module_06", "index": 5, "kind": "parallel", …}.
QJsonObject circuitJson(const Circuit& c);
// All 26 descriptions: {"circuits": [ … ]}.
QJsonDocument circuitsJson();

}  // namespace circuit
