#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "checked.h"

using ModuleIndex = std::uint8_t;  // module_01 is 0, module_26 is 25
using Slot = std::uint8_t;         // 0 to 7 on either side

constexpr int kSlots = 8;

// A translatable text and its key: the text is the built-in English, the key (with the unit's
// name as context) is what a translator finds it by, e.g. module_01 / message01.
struct TextKey {
    const char* source = nullptr;
    const char* key = nullptr;
};

// The texts of one calculator, as its unit declares them.
struct ModuleTexts {
    const char* unit;  // "module_01" …: the translation context
    TextKey name;
    std::array<TextKey, kSlots> inputs;
    std::array<TextKey, kSlots> outputs;
};

// The contract every calculator follows: a name, up to eight inputs and outputs, each named by a
// "symbol|unit|description" descriptor, and Calculate. Values are doubles in the descriptor's
// unit. A failed calculation is reported only by Calculate's false result.
class CircuitModule {
public:
    using Values = std::array<double, kSlots>;

    explicit CircuitModule(const ModuleTexts& texts);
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

    // The same formulas on plain doubles, with no fault detection and no input test: a fault
    // leaves inf or NaN in the outputs. Only for measuring what the guard costs.
    virtual void ComputeUnguarded(const Values& in, Values& out) const = 0;

protected:
    // The input test run before anything is computed; only the Collins filter has one.
    virtual bool AcceptsInputs(const Values&) const { return true; }
    // Fills the used output slots; throws ArithmeticFault (through Checked) on a fault.
    virtual void Compute(const Values& in, Values& out) const = 0;

private:
    const ModuleTexts& texts_;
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
