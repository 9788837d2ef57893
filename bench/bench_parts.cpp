// The tolerance band of the largest circuit: module_25 (band-stop Pi, every arm doubled, 12
// parts) at 400 frequencies over its plotted range, kDraws draws. F3 and every change of a
// Parts control recompute it on the user-interface thread, so it must stay well below 50 ms.
#include <benchmark/benchmark.h>

#include "moduletable.h"
#include "parts.h"

namespace {

void toleranceBandModule25(benchmark::State& state) {
    commonproc::LoadModuleTable();
    std::array<double, kSlots> in{9, 11, 600};
    CircuitModule::Values out{};
    commonproc::ModuleAt(24)->ComputeUnguarded(in, out);
    const circuit::Design ideal = circuit::designOf(24, in, out);
    const parts::Choice choice;
    const circuit::Design standard = parts::standardDesign(ideal, choice);
    const circuit::Range range = circuit::plotRange(standard);
    std::vector<double> hz;
    for (int k = 0; k < 400; ++k)
        hz.push_back(range.lowHz * std::pow(range.highHz / range.lowHz, k / 399.0));
    if (!standard.valid) state.SkipWithError("no standard design");
    for (auto _ : state) {
        parts::Band band = parts::toleranceBand(standard, choice, hz);
        benchmark::DoNotOptimize(band);
    }
}

}  // namespace

BENCHMARK(toleranceBandModule25)->Unit(benchmark::kMillisecond);
