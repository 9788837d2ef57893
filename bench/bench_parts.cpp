// The tolerance band of the largest circuit: module_25 (band-stop Pi, every arm doubled, 12
// parts) at 400 frequencies over its plotted range, kDraws draws. F3 and every change of a
// Parts control recompute it on the user-interface thread, so it must stay well below 50 ms.
// Measured: 16 ms CPU, 24 ms wall (2 shared cores, load average 3.8).
// Snap and re-tune of the same circuit: E12 capacitors, its two inductors re-tuned until both
// band edges are back; it runs on the same thread, so the same 50 ms bound holds.
// Measured: 5.3 ms CPU, 16 ms wall (2 shared cores, load average 19; the band beside it took
// 27 ms CPU then).
#include <benchmark/benchmark.h>

#include "moduletable.h"
#include "parts.h"
#include "retune.h"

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

void snapAndRetuneModule25(benchmark::State& state) {
    commonproc::LoadModuleTable();
    std::array<double, kSlots> in{9, 11, 600};
    CircuitModule::Values out{};
    commonproc::ModuleAt(24)->ComputeUnguarded(in, out);
    const circuit::Design ideal = circuit::designOf(24, in, out);
    if (!parts::snapAndRetune(ideal, eseries::Series::E12).ok) state.SkipWithError("not re-tuned");
    for (auto _ : state) {
        parts::Retuned r = parts::snapAndRetune(ideal, eseries::Series::E12);
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

BENCHMARK(toleranceBandModule25)->Unit(benchmark::kMillisecond);
BENCHMARK(snapAndRetuneModule25)->Unit(benchmark::kMillisecond);
