#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "checked.h"

using ModuleIndex = std::uint8_t;  // module_01 is 0, module_26 is 25
using Slot = std::uint8_t;         // 0 to 7 on either side

constexpr int kSlots = 8;

namespace circuit {
struct Circuit;
}

// A translatable text and its key: the text is the built-in English, the key (with the unit's
// name as context) is what a translator finds it by, e.g. module_01 / message01.
struct TextKey {
    const char* source = nullptr;
    const char* key = nullptr;
};

// A unit of the calculators' values: its sign as the descriptors write it and how many SI units
// (Ω, Hz, F, H) one of it is.
struct Unit {
    const char* sign = " ";  // UTF-8; a single blank for a number without a unit
    double si = 1;           // kHz: 1e3, nF: 1e-9
};

namespace units {
inline constexpr Unit none{" ", 1};
inline constexpr Unit ohm{"Ω", 1};
inline constexpr Unit kiloOhm{"kΩ", 1e3};
inline constexpr Unit kiloHertz{"kHz", 1e3};
inline constexpr Unit megaHertz{"MHz", 1e6};
inline constexpr Unit picoFarad{"pF", 1e-12};
inline constexpr Unit nanoFarad{"nF", 1e-9};
inline constexpr Unit microFarad{"µF", 1e-6};
inline constexpr Unit microHenry{"µH", 1e-6};
}  // namespace units

// One input or output. The descriptor text ("Z1|kΩ|input impedance") is translated for the
// worksheet and the report; the symbol and unit beside it are not, so the command line, the
// plot and the exports read the same figures whatever a catalogue makes of the words.
struct Parameter {
    TextKey text;
    const char* symbol = nullptr;  // "Z1": as the untranslated descriptor begins
    Unit unit;

    bool used() const { return text.source != nullptr; }
    QString symbolText() const { return QString::fromUtf8(symbol); }
    QString unitText() const { return QString::fromUtf8(unit.sign); }
};

// The texts of one calculator and the data of its inputs and outputs, as its unit declares them.
struct ModuleTexts {
    const char* unit;  // "module_01" …: the translation context
    TextKey name;
    std::array<Parameter, kSlots> inputs;
    std::array<Parameter, kSlots> outputs;
};

// The contract every calculator follows: a name, up to eight inputs and outputs, each named by a
// "symbol|unit|description" descriptor, and Calculate. Values are doubles in the descriptor's
// unit. A failed calculation is reported only by Calculate's false result.
class CircuitModule {
public:
    using Values = std::array<double, kSlots>;
    // Makes the circuit as drawn, with its ports and frequency inputs (modules/circuitshape.h).
    using DrawingFunction = circuit::Circuit (*)();

    // What one calculation gives. A refused input test computes nothing (`refused`); an
    // arithmetic fault gives outputs of 0.
    struct Outcome {
        bool ok = false;
        bool refused = false;
        Values outputs{};
    };

    CircuitModule(const ModuleTexts& texts, DrawingFunction drawing, const Values& typical);
    virtual ~CircuitModule() = default;
    CircuitModule(const CircuitModule&) = delete;
    CircuitModule& operator=(const CircuitModule&) = delete;

    QString GetModuleName() const;
    QString GetInputDescriptor(Slot slot) const;
    QString GetOutputDescriptor(Slot slot) const;
    void SetInputValue(Slot slot, double value) { inputs_[slot] = value; }
    // What SetInputValue stored; Calculate never changes it.
    double GetInputValue(Slot slot) const { return inputs_[slot]; }
    double GetOutputValue(Slot slot) const { return outputs_[slot]; }

    // Computes every output from the stored inputs. On an arithmetic fault all outputs become 0
    // and the result is false; if the module's input test refuses, nothing changes and the
    // result is false.
    bool Calculate();

    // The same formulas as a pure step: from `in` to the outcome, touching no stored value.
    Outcome Evaluate(const Values& in) const;

    // The same formulas on plain doubles, with no fault detection and no input test: a fault
    // leaves inf or NaN in the outputs. Only for measuring what the guard costs.
    virtual void ComputeUnguarded(const Values& in, Values& out) const = 0;

    // The untranslated symbol and unit of each input and output; unused slots are empty.
    const Parameter& Input(Slot slot) const { return texts_.inputs[slot]; }
    const Parameter& Output(Slot slot) const { return texts_.outputs[slot]; }
    // How many slots are used, from slot 0 on without a gap.
    int InputCount() const;
    int OutputCount() const;

    // The circuit as drawn, made anew on each call: the circuit engine keeps the one copy.
    circuit::Circuit Drawing() const;
    // The inputs of an ordinary design, which the module sizes without trouble.
    const Values& TypicalInputs() const { return typical_; }

protected:
    // The input test run before anything is computed; only the Collins filter has one.
    virtual bool AcceptsInputs(const Values&) const { return true; }
    // Fills the used output slots; throws ArithmeticFault (through Checked) on a fault.
    virtual void Compute(const Values& in, Values& out) const = 0;

private:
    const ModuleTexts& texts_;
    DrawingFunction drawing_;
    Values typical_;
    Values inputs_{};
    Values outputs_{};
};

// A calculator whose formulas are one template, `Derived::run<T>`: run on Checked values for
// Calculate and on plain doubles for the unguarded twin.
template <class Derived>
class GuardedModule : public CircuitModule {
public:
    using CircuitModule::CircuitModule;
    void ComputeUnguarded(const Values& in, Values& out) const override {
        self().template run<double>(in, out);
    }

protected:
    void Compute(const Values& in, Values& out) const override {
        self().template run<Checked>(in, out);
    }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};
