// What F3 adds for the largest circuit: module_25 (band-stop Pi, every arm doubled, 12 parts)
// at its worked inputs, its design check and every part's largest stress over the plotted
// range (the Parts tab's default: E12 values, 100 W). Both run on the user-interface thread
// after F3, so together they must stay well inside a 60 Hz frame (16.7 ms): the aim is 5 ms.
// Measured: see the note of the change that added it.
#include <benchmark/benchmark.h>

#include "calcfixtures.h"
#include "designcheck.h"
#include "grid.h"
#include "moduletable.h"
#include "parts.h"

namespace {

circuit::Design worked(int index) {
    commonproc::LoadModuleTable();
    std::array<double, kSlots> in{};
    const QList<double> good = calc::GoodInputs(index);
    for (int s = 0; s < good.size(); ++s) in[s] = good[s];
    CircuitModule::Values out{};
    commonproc::ModuleAt(index)->ComputeUnguarded(in, out);
    return circuit::designOf(index, in, out);
}

circuit::Design module25() {
    return worked(24);
}

// The grid that follows the circuit (without the check's found edges, which the check above
// costs): the aim is under 2 ms for every module. The argument is the module's index.
void adaptiveGrid(benchmark::State& state) {
    const circuit::Design d = worked(int(state.range(0)));
    for (auto _ : state) {
        circuit::FrequencyGrid grid = circuit::searchGrid(d);
        benchmark::DoNotOptimize(grid);
    }
}

void designCheckModule25(benchmark::State& state) {
    const circuit::Design d = module25();
    for (auto _ : state) {
        circuit::DesignCheck check = circuit::checkDesign(d);
        benchmark::DoNotOptimize(check);
    }
}

void partStressModule25(benchmark::State& state) {
    const circuit::Design d = module25();
    for (auto _ : state) {
        std::vector<parts::PartRow> rows =
            parts::partRows(d, parts::Choice{}, 100, parts::Winding{});
        benchmark::DoNotOptimize(rows);
    }
}

// Both, as F3 runs them.
void designCheckAndStressModule25(benchmark::State& state) {
    const circuit::Design d = module25();
    if (!circuit::checkDesign(d).computed) state.SkipWithError("no check");
    for (auto _ : state) {
        circuit::DesignCheck check = circuit::checkDesign(d);
        std::vector<parts::PartRow> rows =
            parts::partRows(d, parts::Choice{}, 100, parts::Winding{});
        benchmark::DoNotOptimize(check);
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(designCheckModule25)->Unit(benchmark::kMillisecond);
BENCHMARK(adaptiveGrid)->DenseRange(0, 25)->Unit(benchmark::kMicrosecond);
BENCHMARK(partStressModule25)->Unit(benchmark::kMillisecond);
BENCHMARK(designCheckAndStressModule25)->Unit(benchmark::kMillisecond);
