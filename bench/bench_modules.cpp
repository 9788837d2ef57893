// One Calculate of every module (checked arithmetic, the failure frame, storing the results)
// against the same formulas instantiated on plain doubles, with no fault detection at all.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <array>
#include <string>

#include "calcfixtures.h"
#include "moduletable.h"

namespace {

// Ordinary design inputs of each module: the ones the calculator tests use.
CircuitModule::Values inputsFor(int index) {
    CircuitModule::Values in{};
    const QList<double> good = calc::GoodInputs(index);
    for (int s = 0; s < good.size() && s < kSlots; ++s) in[s] = good[s];
    return in;
}

std::string unitName(int index) {
    return "module_" + QByteArray::number(index + 1).rightJustified(2, '0').toStdString();
}

void guarded(benchmark::State& state, int index) {
    CircuitModule& module = *commonproc::ModuleAt(index);
    const CircuitModule::Values in = inputsFor(index);
    for (int s = 0; s < kSlots; ++s) module.SetInputValue(s, in[s]);
    for (auto _ : state) {
        bool ok = module.Calculate();
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    if (!module.Calculate()) state.SkipWithError("calculation failed");
}

void unguarded(benchmark::State& state, int index) {
    const CircuitModule& module = *commonproc::ModuleAt(index);
    const CircuitModule::Values in = inputsFor(index);
    CircuitModule::Values out{};
    for (auto _ : state) {
        module.ComputeUnguarded(in, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int index = 0; index < commonproc::kModuleCount; ++index) {
        benchmark::RegisterBenchmark(("guarded/" + unitName(index)).c_str(), guarded, index);
        benchmark::RegisterBenchmark(("unguarded/" + unitName(index)).c_str(), unguarded, index);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
